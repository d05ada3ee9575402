// Header builders of the hero, messages and notifications screens.
import '../styles/hx.css';
import { t } from '../i18n';
import { elem, setStyle } from './elem';
import { liveText } from './labels';
import { backLink } from './widgets';

export interface HxHeaderOptions {
  /** Target of the back link; without it the header has none. */
  back?: string;
  /** A gradient backdrop instead of the plain bar. */
  fade?: boolean;
  /** Title font size in pixels. */
  size?: number;
  actions?: Node[];
}

export function hxHeader(title: string, { back, fade = false, size, actions = [] }: HxHeaderOptions = {}): HTMLElement {
  const heading = elem('h1', { class: 'title' }, title);
  if (size !== undefined) setStyle(heading, { 'font-size': `${size}px` });
  return elem(
    'header',
    { class: fade ? 'hx-top fade' : 'hx-top' },
    back ? backLink(back, 'hx-back') : null,
    heading,
    elem('span', { class: 'sp' }),
    ...actions,
  );
}

/** `hxHeader` with the title of a text key, redrawn after a language change. */
export function liveHxHeader(titleKey: string, options?: HxHeaderOptions): HTMLElement {
  const head = hxHeader(t(titleKey), options);
  liveText(head.querySelector('.title')!, titleKey);
  return head;
}

export function hxIconButton(href: string, label: string, testid: string, content: Node, dot = false): HTMLAnchorElement {
  return elem(
    'a',
    { class: 'hx-ib', href, 'aria-label': label, 'data-testid': testid },
    content,
    dot ? elem('span', { class: 'qx-dot hx-dot', 'data-testid': `${testid}-dot` }) : null,
  );
}

/** "now", "5 min", "3 h", "yesterday" or "4 d" for the time from `from` to `to` (milliseconds). */
export function relativeTime(from: number, to: number): string {
  const seconds = Math.max(0, Math.round((to - from) / 1000));
  if (seconds < 60) return t('time.now');
  if (seconds < 3600) return t('time.min', { n: Math.round(seconds / 60) });
  if (seconds < 86400) return t('time.hour', { n: Math.round(seconds / 3600) });
  const days = Math.round(seconds / 86400);
  return days <= 1 ? t('time.yesterday') : t('time.day', { n: days });
}

export function countBadge(n: number, testid: string): HTMLSpanElement {
  return elem('span', { class: 'hx-count', 'data-testid': testid }, n);
}
