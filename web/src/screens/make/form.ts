// The make form: the idea, the mode, the one-time AI agreement and the go button, which says what
// is missing before anything is sent.
import { isApiError } from '../../api/errors';
import type { MakeMode, MakeQuote, MakeView } from '../../contract';
import { onLanguageChange, t, tn } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { formatNumber } from '../../ui/format';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { shareLink } from '../../ui/share';
import { showToast } from '../../ui/sheet';
import { withAgeGate } from '../ageGate';
import { freeMakeUsable, makeBlocker, makePrice, type MakeBlocker, type MakeRequestKeys } from './logic';
import { gemImage, homeLink, makeHeader } from './parts';

const PROMPT_MAX = 2000;
const PROMPT_MAX_HEIGHT_PX = 220;
const modes: readonly MakeMode[] = ['hizli', 'ultra'];
const modeText: Record<MakeMode, { name: string; note: string; picture: string }> = {
  hizli: { name: 'make.fast', note: 'make.fastNote', picture: art.play },
  ultra: { name: 'make.ultra', note: 'make.ultraNote', picture: art.crown },
};

export interface MakeFormOptions {
  quote: MakeQuote;
  /** The finished job a new version is made of. */
  editOf?: MakeView;
  keys: MakeRequestKeys;
  /** Called with the job a start made. */
  onStarted: (make: MakeView) => void;
  alive: () => boolean;
}

const gemsNeeded = (n: number): string => tn('make.needGems', n, { n: formatNumber(n) });

const refusalText = (error: unknown, need: number): string => {
  if (isApiError(error, 'INSUFFICIENT_FUNDS')) return gemsNeeded(need);
  if (isApiError(error, 'BUDGET_EXCEEDED')) return t('make.busy');
  if (isApiError(error, 'CONTENT_FILTERED')) return t('make.filtered');
  return t('common.error');
};

export function makeForm(ctx: ScreenContext, { quote: firstQuote, editOf, keys, onStarted, alive }: MakeFormOptions): HTMLElement {
  let quote = firstQuote;
  // A new version keeps the job's mode: it is priced and built as the first one was.
  let mode: MakeMode = editOf?.mode ?? 'hizli';
  let busy = false;
  let stickyHint = false;
  const editing = editOf !== undefined;

  const balance = elem('b', null, formatNumber(quote.wallet.gems));
  const free = liveText(elem('span', { class: 'mk-free', 'data-testid': 'make-free' }), 'make.freeChip');
  const wallet = elem(
    'a',
    { class: 'pill', href: routeHref({ name: 'tab', id: 'store', rest: [] }), 'data-testid': 'make-wallet' },
    gemImage(),
    balance,
    elem('span', { class: 'mk-plus', 'aria-hidden': 'true' }, '+'),
  );

  const text = liveAttr(
    elem('textarea', { id: 'mk-prompt', rows: 1, maxlength: PROMPT_MAX, 'data-testid': 'make-prompt' }),
    'aria-label',
    'make.prompt',
  );
  text.value = editOf?.prompt ?? '';
  const field = elem(
    'div',
    { class: 'mk-field' },
    elem('label', { class: 'mk-label', for: 'mk-prompt' }, icon('edit'), liveText(elem('span'), editing ? 'make.editTitle' : 'make.title'), '…'),
    text,
    liveText(elem('small', { class: 'mk-examples' }), 'make.examples'),
  );
  field.addEventListener('click', (event) => {
    if (event.target === field) text.focus();
  });

  const modeButtons = modes.map((id) =>
    elem(
      'button',
      { class: 'mk-mode', type: 'button', role: 'radio', 'data-testid': `mode-${id}`, 'data-mode': id },
      elem('span', { class: 'mk-check', 'aria-hidden': 'true' }, icon('check')),
      lazyImg(modeText[id].picture, '', 'mk-mode-art'),
      liveText(elem('b'), modeText[id].name),
      liveText(elem('small'), modeText[id].note),
      elem('span', { class: 'mk-price' }, gemImage('mk-gem sm'), formatNumber(makePrice(quote, id))),
    ),
  );
  const group = liveAttr(elem('div', { class: 'mk-modes', role: 'radiogroup' }, ...modeButtons), 'aria-label', 'make.mode');

  const consent = elem('input', { type: 'checkbox', id: 'mk-consent', 'data-testid': 'make-consent' });
  const consentBox = quote.aiConsentGiven
    ? null
    : elem('label', { class: 'mk-consent', for: 'mk-consent' }, consent, liveText(elem('span'), 'make.consent'));

  const hint = elem('p', { class: 'mk-hint', 'data-testid': 'make-hint', 'aria-live': 'polite' });
  const go = elem('button', { class: 'qx-btn primary wide mk-go', type: 'button', 'data-testid': 'make-go' });
  const invite = editing
    ? null
    : elem(
        'button',
        { class: 'qx-btn mk-invite', type: 'button', 'data-testid': 'make-invite' },
        lazyImg(art.friends, '', 'mk-invite-art'),
        liveText(elem('span'), 'make.invite'),
      );

  const el = elem(
    'div',
    { class: 'mk-form', 'data-testid': 'make-form', 'data-editing': editing ? '1' : '0' },
    lazyImg(art.splashBg, '', 'mk-bg'),
    makeHeader(homeLink(), elem('span', { class: 'sp' }), free, wallet),
    elem('div', { class: 'mk-gems', 'aria-hidden': 'true' }, gemImage(), gemImage('mk-gem lg'), gemImage()),
    elem(
      'section',
      { class: 'panel mk-panel', 'aria-labelledby': 'mk-badge' },
      liveText(elem('h1', { class: 'mk-badge', id: 'mk-badge' }), editing ? 'make.editBadge' : 'make.badge'),
      field,
      group,
      consentBox,
    ),
    elem('div', { class: 'mk-foot' }, hint, go, invite),
  );

  const need = () => makePrice(quote, mode) - quote.wallet.gems;
  const blocker = (): MakeBlocker | undefined => makeBlocker(quote, mode, text.value, { consentTicked: consent.checked, editing });

  function growText(): void {
    text.style.height = 'auto';
    text.style.height = `${Math.min(text.scrollHeight, PROMPT_MAX_HEIGHT_PX)}px`;
  }

  function refresh(): void {
    modeButtons.forEach((button, index) => {
      const on = modes[index] === mode;
      button.classList.toggle('on', on);
      button.setAttribute('aria-checked', String(on));
      // One tab stop for the group; arrows move the choice.
      button.tabIndex = on ? 0 : -1;
      if (editing && !on) button.setAttribute('aria-disabled', 'true');
    });
    free.hidden = editing || !freeMakeUsable(quote, mode);
    balance.textContent = formatNumber(quote.wallet.gems);
    // The link's name holds the balance it shows, so speech and sight agree.
    wallet.setAttribute('aria-label', `${t('top.gemShop')} ${balance.textContent}`);
    field.classList.toggle('typing', text.value !== '' || document.activeElement === text);
    const blocked = blocker();
    go.setAttribute('aria-disabled', String(busy || blocked === 'prompt' || blocked === 'consent'));
    if (blocked) go.dataset.blocker = blocked;
    else delete go.dataset.blocker;
    go.textContent = blocked === 'gems' ? `${gemsNeeded(need())} ${t('make.getGems')}` : t('make.makeIt');
    if (blocked === 'gems') hint.textContent = gemsNeeded(need());
    else if (editing) hint.textContent = t('make.editPrice', { n: formatNumber(makePrice(quote, mode)) });
    else if (!stickyHint) hint.textContent = '';
  }

  function pick(next: MakeMode, focus: boolean): void {
    if (editing && next !== mode) return;
    mode = next;
    refresh();
    if (focus) modeButtons[modes.indexOf(next)]!.focus();
  }

  function stick(key: string, target: HTMLElement): void {
    hint.textContent = t(key);
    stickyHint = true;
    target.focus();
  }

  async function start(): Promise<void> {
    if (busy) return;
    const blocked = blocker();
    if (blocked === 'gems') return ctx.navigate({ name: 'tab', id: 'store', rest: [] });
    if (blocked === 'prompt') return stick('make.needPrompt', text);
    if (blocked === 'consent') return stick('make.needConsent', consent);
    busy = true;
    let started = false;
    go.dataset.busy = '1';
    go.setAttribute('aria-disabled', 'true');
    const prompt = text.value.trim();
    try {
      if (!quote.aiConsentGiven) {
        await ctx.api.consent('ai');
        quote = { ...quote, aiConsentGiven: true };
      }
      const key = keys.keyFor({ prompt, mode, ...(editOf ? { editOf: editOf.id } : {}) });
      const useFree = !editing && freeMakeUsable(quote, mode);
      const send = () => (editOf ? ctx.api.makeEdit(editOf.id, prompt, key) : ctx.api.makeCreate(prompt, mode, useFree, key));
      let made: MakeView | undefined;
      try {
        made = await withAgeGate(send, ctx.api);
        keys.settle();
      } catch (error) {
        keys.settle(error);
        throw error;
      }
      if (!made) return;
      // The form stays busy from here: it is on its way to the job, and a late second press
      // (the other half of a double click) must not start another one.
      started = true;
      await ctx.refreshWallet();
      if (alive()) onStarted(made);
    } catch (error) {
      console.warn('[make] start failed', error);
      // The balance the form knew was out of date: read it again, so the gap shown is the real one.
      if (isApiError(error, 'INSUFFICIENT_FUNDS')) quote = await ctx.api.makeQuote().catch(() => quote);
      if (alive()) showToast(refusalText(error, need()));
    } finally {
      if (!started) {
        busy = false;
        delete go.dataset.busy;
        if (alive()) refresh();
      }
    }
  }

  async function inviteFriend(): Promise<void> {
    try {
      const { url } = await ctx.api.invite();
      const outcome = await shareLink(url, t('make.invite'));
      if (outcome === 'copied') showToast(t('common.copied'));
    } catch {
      showToast(t('common.error'));
    }
  }

  const keysOfGroup: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
  modeButtons.forEach((button, index) => {
    button.addEventListener('click', () => pick(modes[index]!, false));
    button.addEventListener('keydown', (event) => {
      const step = keysOfGroup[event.key];
      if (step === undefined) return;
      event.preventDefault();
      pick(modes[(index + step + modes.length) % modes.length]!, true);
    });
  });
  text.addEventListener('input', () => {
    stickyHint = false;
    growText();
    refresh();
  });
  text.addEventListener('focus', refresh);
  text.addEventListener('blur', refresh);
  consent.addEventListener('change', () => {
    stickyHint = false;
    refresh();
  });
  go.addEventListener('click', () => void start());
  ctx.disposables.add(onLanguageChange(refresh));
  invite?.addEventListener('click', () => void inviteFriend());
  refresh();
  return el;
}
