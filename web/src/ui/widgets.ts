// Small shared blocks: stat figures and the head row of tab screens.
import { elem, icon } from './elem';
import { liveAttr, liveText } from './labels';

/** A bold figure over a small muted label. */
export function statBlock(value: string | number, label: string, testid: string): HTMLDivElement {
  return elem(
    'div',
    { class: 'k-stat' },
    elem('b', { 'data-testid': testid }, value),
    elem('small', null, label),
  );
}

/** The round back button of screen heads (`className` tells the head kinds apart). */
export function backLink(href: string, className: string): HTMLAnchorElement {
  const link = elem('a', { class: `qx-btn ${className}`, href, 'data-testid': 'back' }, icon('arrow_back'));
  return liveAttr(link, 'aria-label', 'common.back');
}

export interface TabHeadOptions {
  /** Target of the back link; "#/" when undefined, no back link when null. */
  back?: string | null;
  actions?: Node[];
}

export function tabHead(titleKey: string, { back, actions = [] }: TabHeadOptions = {}): HTMLDivElement {
  return elem(
    'div',
    { class: 'tab-head' },
    back === null ? null : backLink(back ?? '#/', 'back-btn'),
    liveText(elem('h1', { class: 'title' }), titleKey),
    elem('span', { class: 'sp' }),
    ...actions,
  );
}
