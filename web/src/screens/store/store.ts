// The gem store, a chunk of its own. It keeps nothing between visits: every purchase or restore
// reads the packs and the wallet again, since the first-purchase bonus and the balance change.
import '../forms.css';
import './store.css';
import { isApiError } from '../../api/errors';
import { listen } from '../../base/dom';
import type { Disposable } from '../../base/lifecycle';
import type { GemPack, GemPackList, WalletView } from '../../contract';
import { currentLanguage, onLanguageChange, t, tn } from '../../i18n';
import { purchaseAdapter } from '../../platform/purchases';
import type { Screen, ScreenContext } from '../../router/registry';
import type { TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { formatNumber } from '../../ui/format';
import { liveText, releaseLabels } from '../../ui/labels';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { emptyState } from '../../ui/status';
import { backLink } from '../../ui/widgets';
import { withAgeGate } from '../ageGate';
import { buyTestId, firstPurchaseTotal, formatPrice, gemWidth } from './prices';

const STORE_HASH = '#/store';

/** The return from a paid web checkout carries "paid=" in the route's query. */
export const isPaidReturn = (hash: string): boolean => new URLSearchParams(hash.split('?')[1] ?? '').has('paid');

const purchaseError = (error: unknown): string => {
  if (isApiError(error, 'MAINTENANCE')) return t('store.soon');
  if (isApiError(error, 'RECEIPT_INVALID')) return t('store.receiptBad');
  return t('store.failed');
};

export function storeScreen(ctx: ScreenContext, _route: TabRoute): Screen {
  const adapter = purchaseAdapter(ctx.api);
  const alive = ctx.isAlive;
  let token = 0;
  let paid = isPaidReturn(location.hash);
  let returnWatch: Disposable | null = null;

  const balance = elem('b', { 'data-testid': 'store-gems-n' }, '…');
  const pill = elem(
    'span',
    { class: 'pill', 'data-testid': 'store-gems' },
    elem('img', { src: art.gem, alt: 'Gem', width: 24, height: 24 }),
    balance,
  );
  const body = elem('div', { class: 'st-body' });
  const el = elem(
    'div',
    { class: 'tab-body st-screen', 'data-testid': 'tab-store', 'data-adapter': adapter.kind },
    elem(
      'div',
      { class: 'tab-head' },
      backLink('#/', 'back-btn'),
      liveText(elem('h1', { class: 'title' }), 'store.title'),
      elem('span', { class: 'sp' }),
      pill,
    ),
    body,
  );

  const showBalance = (wallet: WalletView) => (balance.textContent = formatNumber(wallet.gems));

  function packCard(pack: GemPack, index: number, wallet: WalletView): HTMLElement {
    const countId = `st-gems-${index}`;
    const total = firstPurchaseTotal(pack, wallet);
    const badgeKey = pack.badge === 'popular' ? 'store.popular' : pack.badge === 'best_value' ? 'store.best' : null;
    const buy = elem(
      'button',
      { class: 'qx-btn primary st-buy', type: 'button', 'data-testid': buyTestId(pack), 'aria-describedby': countId },
      adapter.priceLabel?.(pack) || formatPrice(pack.priceUsdCents, currentLanguage()),
    );
    buy.addEventListener('click', () => void purchase(pack, buy));
    const doubled = t('store.dbl', { n: formatNumber(total) });
    return elem(
      'li',
      { class: `st-pack${pack.badge ? ` ${pack.badge}` : ''}`, 'data-pack': pack.id, 'data-gems': pack.gems },
      badgeKey ? liveText(elem('span', { class: 'st-badge' }), badgeKey) : null,
      elem('img', { class: 'st-gem', src: art.gem, alt: '', width: gemWidth(index), draggable: 'false' }),
      elem('b', { class: 'st-count', id: countId }, formatNumber(pack.gems)),
      pack.bonusPct > 0 ? elem('small', { class: 'st-bonus' }, t('store.bonus', { n: pack.bonusPct })) : null,
      wallet.firstPurchaseBonus
        ? elem(
            'span',
            { class: 'st-dbl', title: doubled, 'data-testid': 'first-total' },
            elem('span', { 'aria-hidden': 'true' }, '×2'),
            elem('span', { class: 'st-sr' }, doubled),
          )
        : null,
      buy,
    );
  }

  function render([list, wallet]: [GemPackList, WalletView]): Node[] {
    showBalance(wallet);
    if (list.packs.length === 0) return [emptyState('store.empty')];
    const restore = liveText(elem('button', { class: 'st-restore', type: 'button', 'data-testid': 'restore' }), 'store.restore');
    restore.addEventListener('click', () => void restorePurchases());
    const banner = elem(
      'section',
      { class: 'st-first', 'data-testid': 'first-bonus', 'aria-labelledby': 'st-first-title' },
      elem('img', { class: 'st-first-bg', src: art.splashBg, alt: '' }),
      elem('img', { class: 'st-first-gem', src: art.gem, alt: '', width: 64 }),
      elem(
        'div',
        null,
        liveText(elem('span', { class: 'st-chip' }), 'store.firstBadge'),
        liveText(elem('h2', { id: 'st-first-title' }), 'store.firstTitle'),
        liveText(elem('p'), 'store.firstText'),
      ),
    );
    return [
      ...(wallet.firstPurchaseBonus ? [banner] : []),
      elem('ul', { class: 'st-packs', 'data-testid': 'packs' }, ...list.packs.map((pack, i) => packCard(pack, i, wallet))),
      elem(
        'div',
        { class: 'st-notes' },
        elem('p', null, elem('img', { src: art.coin, alt: '', width: 20, height: 20 }), liveText(elem('span'), 'store.coinsNote')),
        liveText(elem('p', { 'data-testid': 'pay-note' }), adapter.kind === 'native' ? 'store.payNative' : 'store.payWeb'),
        restore,
      ),
    ];
  }

  async function load(): Promise<void> {
    const mine = ++token;
    const current = () => alive() && mine === token;
    releaseLabels(body);
    let loaded = false;
    await loadInto(
      body,
      current,
      () => Promise.all([ctx.api.gemPacks(), ctx.api.wallet()]),
      (data) => {
        loaded = true;
        return render(data);
      },
      { owner: ctx.disposables },
    );
    if (loaded && paid && current()) await thankForPayment();
  }

  async function thankForPayment(): Promise<void> {
    // Acted upon once: a reload or the next purchase of the same pack must not depend on it.
    paid = false;
    history.replaceState(history.state, '', STORE_HASH);
    await ctx.refreshWallet();
    if (!alive()) return;
    showToast(t('store.thanks'));
    const wallet = await ctx.api.wallet().catch(() => null);
    if (alive() && wallet) showBalance(wallet);
  }

  /** A checkout in the system browser: the player comes back by focusing this window again. */
  function reloadOnReturn(): void {
    if (returnWatch) return;
    returnWatch = ctx.disposables.add(
      listen(globalThis, 'focus', () => {
        returnWatch?.dispose();
        returnWatch = null;
        void ctx.refreshWallet();
        void load();
      }),
    );
  }

  async function purchase(pack: GemPack, button: HTMLButtonElement): Promise<void> {
    button.disabled = true;
    try {
      const outcome = await withAgeGate(() => adapter.buy(pack), ctx.api);
      if (!alive()) return;
      if (outcome?.status === 'granted') {
        await ctx.refreshWallet();
        const gems = outcome.grant.gems || pack.gems;
        ctx.toast.achievement(t('store.thanks'), tn('store.thanksSub', gems, { n: formatNumber(gems) }));
        void load();
      } else if (outcome?.status === 'redirected' && outcome.external) {
        reloadOnReturn();
      }
    } catch (error) {
      console.warn('[store] purchase failed', error);
      if (alive()) showToast(purchaseError(error));
    } finally {
      button.disabled = false;
    }
  }

  async function restorePurchases(): Promise<void> {
    try {
      const grants = adapter.restore ? await adapter.restore() : [];
      await ctx.refreshWallet();
      if (!alive()) return;
      showToast(grants.length > 0 ? tn('store.restored', grants.length) : t('store.restoredNone'));
      void load();
    } catch (error) {
      console.warn('[store] restore failed', error);
      if (alive()) showToast(t('store.failed'));
    }
  }

  ctx.disposables.add(onLanguageChange(() => void load()));
  void load();
  return { el };
}
