// Status blocks: loading, skeleton, empty and error. Loading blocks own a slow-connection
// notice that appears after 8 s instead of spinning silently; its timer belongs to the owner
// passed in (a screen's store), so a screen left early leaves no timer running.
import { timeout } from '../base/clock';
import type { Disposable, DisposableStore } from '../base/lifecycle';
import { art } from './art';
import { elem, icon } from './elem';
import { liveAttr, liveText } from './labels';
import { lazyImg } from './lazy';
import { isOfflineError } from './offline';

export const slowNoticeDelayMs = 8000;

function slowNotice(): HTMLElement {
  return liveText(elem('small', { class: 'k-slow', hidden: true }), 'common.stillLoading');
}

/** Shows `notice` after 8 s if `block` is still on the page by then; disposing cancels it. */
export function armSlowNotice(block: HTMLElement, notice: HTMLElement): Disposable {
  return timeout(() => {
    if (block.isConnected) notice.hidden = false;
  }, slowNoticeDelayMs);
}

function busyBlock(className: string, attrs: Record<string, string>, content: Node[], owner?: DisposableStore): HTMLDivElement {
  const notice = slowNotice();
  const block = elem('div', { class: className, role: 'status', 'aria-live': 'polite', ...attrs }, ...content, notice);
  liveAttr(block, 'aria-label', 'common.loading');
  const timer = armSlowNotice(block, notice);
  owner?.add(timer);
  return block;
}

export function loadingIndicator(owner?: DisposableStore): HTMLDivElement {
  return busyBlock('k-loading', {}, [elem('i'), elem('i'), elem('i')], owner);
}

export type SkeletonVariant = 'row' | 'card';

export function skeletonList(count = 3, variant: SkeletonVariant = 'row', owner?: DisposableStore): HTMLDivElement {
  const items = Array.from({ length: count }, () =>
    elem(
      'div',
      { class: 'k-skel-item', 'aria-hidden': 'true' },
      elem('i', { class: 'a' }),
      elem('span', null, elem('i', { class: 'l1' }), elem('i', { class: 'l2' })),
    ),
  );
  return busyBlock(`k-skel ${variant}`, { 'aria-busy': 'true', 'data-testid': 'skeleton' }, items, owner);
}

function mascot(pose: 'think' | 'cheer'): HTMLImageElement {
  return lazyImg(pose === 'cheer' ? art.mascotCheer : art.mascotThink, '', 'mascot');
}

export interface EmptyStateOptions {
  mascot?: 'cheer' | 'think';
  action?: Node;
}

export function emptyState(key: string, options: EmptyStateOptions = {}): HTMLDivElement {
  return elem(
    'div',
    { class: 'k-empty', 'data-testid': 'empty' },
    mascot(options.mascot === 'cheer' ? 'cheer' : 'think'),
    liveText(elem('p'), key),
    options.action,
  );
}

function errorKey(error: unknown): string {
  return isOfflineError(error) ? 'common.offlineError' : 'common.error';
}

function retryButton(className: string, retry: () => void): HTMLButtonElement {
  return elem(
    'button',
    { class: className, type: 'button', 'data-testid': 'retry', onclick: () => retry() },
    icon('refresh'),
    liveText(elem('span'), 'common.retry'),
  );
}

/** The block a failed region shows: what went wrong and a retry. */
export function errorState(retry: () => void, error: unknown): HTMLDivElement {
  return elem(
    'div',
    {
      class: 'k-empty k-error',
      role: 'alert',
      'data-testid': 'error',
      'data-kind': isOfflineError(error) ? 'offline' : 'error',
    },
    mascot('think'),
    liveText(elem('p'), errorKey(error)),
    retryButton('qx-btn', retry),
  );
}

/** A one-line error with a retry chip, for regions too small for the full block. */
export function inlineError(retry: () => void, error: unknown): HTMLDivElement {
  return elem(
    'div',
    { class: 'k-inline-error', role: 'alert', 'data-testid': 'error' },
    liveText(elem('span'), errorKey(error)),
    retryButton('chip', retry),
  );
}
