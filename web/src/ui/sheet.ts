// Modal sheets, toasts and confirmations. Sheets stack: Escape closes only the topmost.
import '../styles/sheet.css';
import { listen } from '../base/dom';
import { DisposableStore, toDisposable, type Disposable } from '../base/lifecycle';
import { elem, icon } from './elem';
import { liveAttr, liveText, releaseLabels } from './labels';

export interface SheetOptions {
  title?: string;
  testid: string;
  wide?: boolean;
  onClose?: () => void;
  /** Closes the sheet when released: the screen that opened it, so a sheet never outlives its screen. */
  owner?: DisposableStore;
}

export interface Sheet {
  el: HTMLDivElement;
  body: HTMLDivElement;
  close: () => void;
}

const stack: Sheet[] = [];
let titles = 0;

const focusable = 'a[href], button:not([disabled]), input:not([disabled]), select, textarea, [tabindex]:not([tabindex="-1"])';

// Keyboard focus stays inside the topmost sheet while it is open.
function trapTab(panel: HTMLElement, event: KeyboardEvent): void {
  const items = [...panel.querySelectorAll<HTMLElement>(focusable)].filter((item) => !item.hidden);
  if (items.length === 0) return;
  const first = items[0]!;
  const last = items[items.length - 1]!;
  const active = document.activeElement;
  const inside = active !== panel && panel.contains(active);
  if (event.shiftKey && (active === first || !inside)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !inside)) {
    event.preventDefault();
    first.focus();
  }
}

export function openSheet({ title, testid, wide = false, onClose, owner }: SheetOptions): Sheet {
  const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  const titleId = title ? `sheet-title-${++titles}` : null;
  const body = elem('div', { class: 'sheet-body' });
  const closeButton = liveAttr(
    elem('button', { class: 'sheet-x', type: 'button', 'data-testid': `${testid}-close` }, icon('close')),
    'aria-label',
    'common.close',
  );
  const panel = elem(
    'div',
    {
      class: wide ? 'qx-sheet sheet wide' : 'qx-sheet sheet',
      role: 'dialog',
      'aria-modal': 'true',
      tabindex: '-1',
      'aria-labelledby': titleId,
    },
    elem('div', { class: 'qx-grab', 'aria-hidden': 'true' }),
    closeButton,
    title ? elem('h2', { id: titleId }, title) : null,
    body,
  );
  const backdrop = elem('div', { class: 'sheet-back' });
  const host = elem('div', { class: 'sheet-host qx', 'data-testid': testid }, backdrop, panel);

  let open = true;
  const sheet: Sheet = { el: host, body, close };
  const listeners = new DisposableStore();
  function onKey(event: KeyboardEvent): void {
    // Listeners run in opening order; the first sheet that handles a key marks it done.
    if (event.defaultPrevented || stack[stack.length - 1] !== sheet) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      close();
    } else if (event.key === 'Tab') {
      trapTab(panel, event);
    }
  }
  function close(): void {
    if (!open) return;
    open = false;
    stack.splice(stack.indexOf(sheet), 1);
    listeners.dispose();
    if (owned) owner?.delete(owned);
    releaseLabels(host);
    host.remove();
    if (opener?.isConnected) opener.focus({ preventScroll: true });
    onClose?.();
  }
  listeners.add(listen(backdrop, 'click', close));
  listeners.add(listen(closeButton, 'click', close));
  listeners.add(listen(document, 'keydown', onKey));
  const owned = owner?.add(toDisposable(close));
  stack.push(sheet);
  (document.getElementById('app') ?? document.body).append(host);
  // The dialog itself takes focus, so readers announce it and Tab moves into its controls.
  panel.focus({ preventScroll: true });
  return sheet;
}

/** A short status line in the shell's toast host; nothing happens before the shell exists. */
/** A page's toast layer: it shows a toast for a while and owns the timer that removes it. */
export interface ToastLayer {
  hold(toast: HTMLElement, durationMs: number): void;
}

let toastLayer: ToastLayer | null = null;

/** Sends plain toasts to `layer` until the returned disposable is released. */
export function useToastLayer(layer: ToastLayer): Disposable {
  toastLayer = layer;
  return toDisposable(() => {
    if (toastLayer === layer) toastLayer = null;
  });
}

export function showToast(text: string, durationMs = 2800): void {
  const toast = elem('span', { class: 'qx-toast', role: 'status' }, text);
  if (toastLayer) {
    toastLayer.hold(toast, durationMs);
    return;
  }
  // A page without a toast layer of its own (a bare test page) only needs the element.
  const host = document.querySelector('.toasts');
  if (!host) return;
  host.append(toast);
  setTimeout(() => toast.remove(), durationMs);
}

export interface ConfirmOptions {
  title?: string;
  text: string;
  testid: string;
  ok: string;
  /** Label of the cancel button; "Cancel" in the current language by default. */
  cancel?: string;
  danger?: boolean;
}

/** Asks a yes/no question; true only for the confirm button, false for every other way out. */
export function confirmSheet({ title, text, testid, ok, cancel, danger = false }: ConfirmOptions): Promise<boolean> {
  return new Promise((resolve) => {
    let answer = false;
    const sheet = openSheet({ title, testid, onClose: () => resolve(answer) });
    const choose = (value: boolean) => () => {
      answer = value;
      sheet.close();
    };
    const no = elem('button', { class: 'qx-btn', type: 'button', 'data-testid': `${testid}-no`, onclick: choose(false) });
    if (cancel) no.textContent = cancel;
    else liveText(no, 'common.cancel');
    const yes = elem(
      'button',
      { class: `qx-btn ${danger ? 'danger-btn' : 'primary'}`, type: 'button', 'data-testid': `${testid}-yes`, onclick: choose(true) },
      ok,
    );
    sheet.body.append(elem('p', { class: 'sheet-text' }, text), elem('div', { class: 'sheet-actions' }, no, yes));
  });
}
