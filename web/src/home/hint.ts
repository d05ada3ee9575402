// The first-visit hint over the honeycomb, the pointer's way and the keyboard's; once dismissed it
// stays away.
import type { KeyStore } from '../base/storage';
import { elem } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';

export const HINT_SEEN_KEY = 'fyx.hint.seen';

export interface Hint {
  el: HTMLElement;
  /** Shows the text and follows the stored choice. */
  start(): void;
  dismiss(): void;
  sync(): void;
  dispose(): void;
}

export function createHint(store: KeyStore): Hint {
  const el = elem('div', { class: 'petek-hint gone', 'data-testid': 'hint' });
  const sync = () => {
    el.classList.toggle('gone', store.get(HINT_SEEN_KEY) === '1');
  };
  return {
    el,
    start() {
      releaseLabels(el);
      el.replaceChildren(liveText(elem('span'), 'petek.hint'), liveText(elem('span', { class: 'keys' }), 'petek.hintKeys'));
      sync();
    },
    dismiss() {
      el.classList.add('gone');
      store.set(HINT_SEEN_KEY, '1');
    },
    sync,
    dispose: () => releaseLabels(el),
  };
}
