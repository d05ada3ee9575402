// The "coming soon" screen of tab ids whose module is not there yet.
import { elem } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';
import { art } from '../ui/art';
import { lazyImg } from '../ui/lazy';
import { tabHead } from '../ui/widgets';
import { screenTitleKeys, tabIds, type TabId } from './route';
import { registerScreen, type Screen } from './registry';

export function placeholderScreen(id: TabId): Screen {
  const el = elem(
    'div',
    { class: 'tab-body', 'data-testid': `tab-${id}` },
    tabHead(screenTitleKeys[id], { back: id === 'discover' ? null : '#/' }),
    elem(
      'div',
      { class: 'tab-soon' },
      lazyImg(art.mascotThink, '', 'mascot'),
      liveText(elem('b', { class: 'soon-title' }), 'tab.soon'),
      liveText(elem('p'), 'tab.soonText'),
    ),
  );
  return { el, destroy: () => releaseLabels(el) };
}

/** Makes the placeholder the ready factory of every tab id (real modules are registered over it). */
export function registerPlaceholderScreens(): void {
  for (const id of tabIds) registerScreen(id, () => placeholderScreen(id));
}
