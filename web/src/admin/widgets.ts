// The console's shared pieces: page context, error text, the action runner, the pager and the
// small builders every page draws with. Service text always enters as text, never as markup.
import type { AdminMe } from '../contract';
import { elem, icon, type Attrs, type Child } from '../ui/elem';
import { isAdminApiError, type AdminClient } from './client';

export type Tone = 'ok' | 'warn' | 'bad' | 'love';

export interface PageContext {
  client: AdminClient;
  me: AdminMe;
  toast(text: string, tone?: Tone): void;
  now(): number;
}

export interface AdminPage {
  el: HTMLElement;
  destroy?: () => void;
}

export type PageFactory = (ctx: PageContext) => AdminPage;

export function adminErrorText(error: unknown): string {
  if (isAdminApiError(error)) {
    if (error.code === 'FORBIDDEN') return 'Bu işlem için yetkin yok.';
    if (error.code === 'TOTP_REQUIRED') return 'Authenticator kodunu yeniden gir.';
    if (error.code === 'CONFLICT') return 'Bu öğe başka biri tarafından değiştirildi; liste yenilendi.';
    return `${error.message} (${error.code})`;
  }
  return error instanceof Error ? error.message : String(error);
}

export async function runAdminAction(ctx: Pick<PageContext, 'toast'>, button: HTMLButtonElement | null, action: () => Promise<unknown>): Promise<boolean> {
  if (button) button.disabled = true;
  try {
    await action();
    return true;
  } catch (error) {
    ctx.toast(adminErrorText(error), 'bad');
    return false;
  } finally {
    if (button) button.disabled = false;
  }
}

export interface PageOf<T> {
  items: T[];
  next: string | null;
}

/** "Daha fazla" under a list; `reset` loads the first page again. */
export function adminPager<T>(
  fetchPage: (cursor: string | null) => Promise<PageOf<T>>,
  onItems: (items: T[], append: boolean) => void,
  ctx: Pick<PageContext, 'toast'>,
): { el: HTMLElement; reset(): Promise<void>; hasMore(): boolean } {
  let next: string | null = null;
  let token = 0;
  const more = button('Daha fazla', { tone: 'ghost', onclick: () => void load(next, true) });
  const el = elem('div', { class: 'adm-more' }, more);
  more.hidden = true;
  async function load(cursor: string | null, append: boolean): Promise<void> {
    const mine = ++token;
    more.disabled = true;
    try {
      const page = await fetchPage(cursor);
      if (mine !== token) return;
      next = page.next;
      onItems(page.items, append);
    } catch (error) {
      if (mine === token) ctx.toast(adminErrorText(error), 'bad');
    } finally {
      if (mine === token) {
        more.disabled = false;
        more.hidden = !next;
      }
    }
  }
  return { el, reset: () => load(null, false), hasMore: () => next !== null };
}

// Builders.

export interface ButtonOptions {
  tone?: 'primary' | 'danger' | 'ghost';
  icon?: string;
  testid?: string;
  label?: string;
  onclick?: (event: Event) => void;
  disabled?: boolean;
}

export function button(text: string, options: ButtonOptions = {}): HTMLButtonElement {
  return elem(
    'button',
    {
      type: 'button',
      class: `adm-btn${options.tone ? ` ${options.tone}` : ''}`,
      'data-testid': options.testid,
      'aria-label': options.label,
      disabled: options.disabled,
      onclick: options.onclick,
    },
    options.icon ? icon(options.icon) : null,
    elem('span', null, text),
  );
}

let fieldIds = 0;
/** A control with its visible label tied to it. */
export function field(labelText: string, control: HTMLElement): HTMLElement {
  control.id ||= `adm-f${++fieldIds}`;
  return elem('div', { class: 'adm-field' }, elem('label', { for: control.id }, labelText), control);
}

export const input = (attrs: Attrs = {}): HTMLInputElement => elem('input', { type: 'text', class: 'adm-input', ...attrs });

export const textArea = (attrs: Attrs = {}): HTMLTextAreaElement => elem('textarea', { class: 'adm-input', rows: 3, ...attrs });

export function select(options: readonly (readonly [string, string])[], value: string, attrs: Attrs = {}): HTMLSelectElement {
  const el = elem('select', { class: 'adm-input', ...attrs }, ...options.map(([key, text]) => elem('option', { value: key }, text)));
  el.value = value;
  return el;
}

export const chip = (text: string, tone?: Tone, attrs: Attrs = {}): HTMLSpanElement =>
  elem('span', { class: `adm-chip${tone ? ` ${tone}` : ''}`, ...attrs }, text);

export const card = (heading: string, ...children: Child[]): HTMLElement =>
  elem('section', { class: 'adm-card' }, elem('h3', null, heading), ...children);

export const emptyNote = (text: string): HTMLElement => elem('p', { class: 'adm-empty' }, text);

export const keyValue = (key: string, value: Child): HTMLElement =>
  elem('div', { class: 'adm-kv' }, elem('span', null, key), elem('b', null, value));

export const pageHead = (heading: string, ...rest: Child[]): HTMLElement =>
  elem('header', { class: 'adm-head' }, elem('h1', null, heading), ...rest);

/** A table; rows with `onclick` are reachable and pressable by keyboard. */
export function table(columns: readonly string[], rows: readonly Child[][], attrs: Attrs = {}, onRow?: (index: number) => void): HTMLTableElement {
  const body = elem(
    'tbody',
    attrs,
    ...rows.map((cells, index) =>
      elem(
        'tr',
        onRow
          ? {
              class: 'click',
              tabindex: 0,
              onclick: () => onRow(index),
              onkeydown: (event: Event) => {
                if ((event as KeyboardEvent).key === 'Enter') onRow(index);
              },
            }
          : null,
        ...cells.map((cell) => elem('td', null, cell)),
      ),
    ),
  );
  return elem(
    'table',
    { class: 'adm-table' },
    elem('thead', null, elem('tr', null, ...columns.map((column) => elem('th', { scope: 'col' }, column)))),
    body,
  );
}

/** Runs `fn` on Enter in the given fields. */
export function onEnter(fn: () => void, ...fields: HTMLElement[]): void {
  for (const f of fields) {
    f.addEventListener('keydown', (event) => {
      if ((event as KeyboardEvent).key === 'Enter') fn();
    });
  }
}

export const code = (text: string): HTMLElement => elem('code', null, text);

/** An http(s) URL, or a path on the console's own origin; anything else is dropped. */
export function safeLink(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  if (/^\/(?![/\\])/.test(value)) return value;
  try {
    const url = new URL(value);
    return url.protocol === 'https:' || url.protocol === 'http:' ? url.href : null;
  } catch {
    return null;
  }
}

/** A labelled block inside a detail pane. */
export const panel = (heading: string, ...children: Child[]): HTMLElement =>
  elem('section', { class: 'adm-panel' }, elem('h3', { class: 'adm-label' }, heading), ...children);

export const quoted = (text: string): string => `“${text}”`;

/** Replaces the children, skipping the empty slots builders leave for absent parts. */
export function setChildren(parent: Element, ...children: Child[]): void {
  parent.replaceChildren(...children.filter((c): c is Node | string | number => c !== null && c !== undefined && c !== false).map((c) => (typeof c === 'number' ? String(c) : c)));
}
