// A screen module of its own chunk, which the test server fails to deliver once.
import { elem } from '../../src/ui/elem';
import { tabHead } from '../../src/ui/widgets';
import type { ScreenFactory } from '../../src/router/registry';

export const storeScreen: ScreenFactory = () => ({
  el: elem('div', { class: 'tab-body', 'data-testid': 'store-loaded' }, tabHead('tab.store.title')),
});
