// The skip link: the first stop of the keyboard, straight to the content in view.
import { elem } from '../ui/elem';
import { liveText } from '../ui/labels';

export function createSkipLink(root: HTMLElement, targets: { screens: HTMLElement; petek: HTMLElement }): HTMLButtonElement {
  const jump = () => {
    const target = root.getAttribute('data-view') === 'tab' ? targets.screens : targets.petek;
    target.focus({ preventScroll: true });
  };
  return liveText(elem('button', { class: 'skip-link', type: 'button', 'data-testid': 'skip', onclick: jump }), 'a11y.skip');
}
