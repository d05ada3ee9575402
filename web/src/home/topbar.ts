// The top bar: logo, gem and coin balances, and the make and publish links.
import type { WalletView } from '../contract';
import { onLanguageChange } from '../i18n';
import { routeHref } from '../router/route';
import { art } from '../ui/art';
import { elem, icon } from '../ui/elem';
import { formatNumber } from '../ui/format';
import { liveAttr, liveText, releaseLabels } from '../ui/labels';

export interface TopBar {
  el: HTMLElement;
  setWallet(wallet: Pick<WalletView, 'gems' | 'coins'>): void;
  dispose(): void;
}

const tabLink = (id: 'store' | 'make' | 'publish') => routeHref({ name: 'tab', id, rest: [] });

export function createTopBar(): TopBar {
  const gems = elem('b', { class: 'num' }, '0');
  const coins = elem('b', { class: 'num' }, '0');
  const publishLabel = 'top.publish';
  const el = elem(
    'header',
    { class: 'topbar' },
    elem('img', { class: 'logo', src: art.logo, alt: 'FYX', draggable: 'false' }),
    elem('span', { class: 'sp' }),
    // Named from its content, so the spoken name keeps the balance shown on screen.
    elem(
      'a',
      { class: 'wal gems', href: tabLink('store'), 'data-testid': 'gems' },
      elem('img', { src: art.gem, alt: '', draggable: 'false' }),
      liveText(elem('span', { class: 'sr-only' }), 'top.gemShop'),
      gems,
      elem('i', { class: 'plus', 'aria-hidden': 'true' }, '+'),
    ),
    liveAttr(
      elem('span', { class: 'wal coins', role: 'group', 'data-testid': 'coins' }, elem('img', { src: art.coin, alt: '', draggable: 'false' }), coins),
      'aria-label',
      'top.coins',
    ),
    // Narrow windows hide the label, so the link carries its name itself.
    liveAttr(
      elem(
        'a',
        { class: 'make', href: tabLink('make'), 'data-testid': 'make' },
        elem('img', { src: art.create, alt: '', draggable: 'false' }),
        liveText(elem('span', { class: 'lbl' }), 'top.make'),
      ),
      'aria-label',
      'top.make',
    ),
    liveAttr(
      liveAttr(
        elem('a', { class: 'pub', href: tabLink('publish'), 'data-testid': 'publish' }, icon('upload'), liveText(elem('span', { class: 'lbl' }), publishLabel)),
        'aria-label',
        publishLabel,
      ),
      'title',
      publishLabel,
    ),
  );

  let shown: Pick<WalletView, 'gems' | 'coins'> = { gems: 0, coins: 0 };
  const draw = () => {
    gems.textContent = formatNumber(shown.gems);
    coins.textContent = formatNumber(shown.coins);
  };
  const relabel = onLanguageChange(draw);
  draw();

  return {
    el,
    setWallet(wallet) {
      shown = { gems: wallet.gems, coins: wallet.coins };
      draw();
    },
    dispose() {
      relabel.dispose();
      releaseLabels(el);
    },
  };
}
