// Small pieces every make view shares: the head row and the round back or close link.
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { liveAttr } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';

/** The head row; its class also keeps the bottom navigation hidden while the make tab shows. */
export function makeHeader(...children: Node[]): HTMLElement {
  return elem('header', { class: 'mk-top' }, ...children);
}

export function homeLink(labelKey: 'common.back' | 'make.close' = 'common.back'): HTMLAnchorElement {
  const glyph = labelKey === 'make.close' ? 'close' : 'arrow_back';
  return liveAttr(elem('a', { class: 'qx-btn round', href: '#/', 'data-testid': 'back' }, icon(glyph)), 'aria-label', labelKey);
}

export const mascot = (pose: 'think' | 'cheer'): HTMLImageElement =>
  lazyImg(pose === 'cheer' ? art.mascotCheer : art.mascotThink, '', 'mascot');

export const gemImage = (className = 'mk-gem'): HTMLImageElement =>
  elem('img', { class: className, src: art.gem, alt: '', draggable: 'false' });
