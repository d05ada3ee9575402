// Test page: the kit, the theme and the router on a bare page, with hooks for the tests.
import '../../src/styles/main.css';
import './kit.css';
import { placeholderScreen, registerPlaceholderScreens } from '../../src/router/placeholder';
import { registerScreenLoader, resolveScreen, type Screen, type ScreenContext } from '../../src/router/registry';
import { retryableImport } from '../../src/router/module';
import { navigate, startRouter, subscribeRoutes } from '../../src/router/router';
import type { Route } from '../../src/router/route';
import { art } from '../../src/ui/art';
import { elem, icon } from '../../src/ui/elem';
import { flushLazyImages, lazyImg } from '../../src/ui/lazy';
import { emptyState, errorState, inlineError, loadingIndicator, skeletonList } from '../../src/ui/status';
import { initTheme, setThemePreference, type ThemePreference } from '../../src/ui/theme';
import { statBlock, tabHead } from '../../src/ui/widgets';
import { formatNumber } from '../../src/ui/format';

const violations: string[] = [];
document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));

initTheme();
registerPlaceholderScreens();
const storeModule = retryableImport(() => import('./fixture-screen'));
registerScreenLoader('store', () => storeModule().then((module) => module.storeScreen));

const layer = document.querySelector<HTMLElement>('.screens')!;
const ctx = { navigate } as unknown as ScreenContext;
let screen: Screen | null = null;
let token = 0;

// The home shell's screen mount, reduced to what the tests need.
async function mount(route: Extract<Route, { name: 'tab' }>, mine: number): Promise<void> {
  let factory;
  try {
    factory = await resolveScreen(route.id);
  } catch (error) {
    if (mine !== token) return;
    const retry = () => {
      layer.replaceChildren(elem('div', { class: 'tab-body' }, skeletonList()));
      void mount(route, mine);
    };
    layer.replaceChildren(elem('div', { class: 'tab-body' }, errorState(retry, error)));
    return;
  }
  if (mine !== token || !factory) return;
  screen = factory(ctx, route);
  layer.replaceChildren(screen.el);
}

subscribeRoutes((route) => {
  screen?.destroy?.();
  screen = null;
  token += 1;
  document.documentElement.dataset.view = route.name;
  if (route.name === 'tab') void mount(route, token);
  else layer.replaceChildren(elem('div', { 'data-testid': `view-${route.name}` }));
});
startRouter();
// The shell releases held pictures once its first frame is drawn; this page has none to wait for.
void flushLazyImages();

function gallery(): HTMLElement {
  const section = (title: string, ...items: Node[]) => elem('section', null, elem('h2', null, title), ...items);
  const row = (image: string, title: string, sub: string, trailing: Node) =>
    elem(
      'div',
      { class: 'qx-item' },
      lazyImg(image, '', '', 'high'),
      elem('div', { class: 'grow' }, elem('b', null, title), elem('br'), elem('small', null, sub)),
      trailing,
    );
  return elem(
    'div',
    { class: 'tab-body gallery', 'data-testid': 'gallery' },
    tabHead('tab.store.title', { actions: [elem('button', { class: 'chip on', type: 'button' }, icon('search'), 'Find')] }),
    section(
      'Buttons',
      elem('button', { class: 'qx-btn', type: 'button' }, icon('settings'), 'Settings'),
      elem('button', { class: 'qx-btn primary', type: 'button' }, 'Play'),
      elem('button', { class: 'qx-btn danger-btn', type: 'button' }, 'Delete'),
      elem('button', { class: 'qx-btn', type: 'button', disabled: true }, 'Disabled'),
      elem('button', { class: 'qx-btn primary wide', type: 'button' }, icon('refresh'), 'Collect 500'),
      elem('button', { class: 'chip', type: 'button' }, 'Daily'),
      elem('button', { class: 'chip on', type: 'button' }, 'Events'),
    ),
    section(
      'Rows and stats',
      row(art.coin, 'Daily coins', 'Come back tomorrow for more', elem('span', { class: 'qx-dot' })),
      row(art.leaderboard, 'Weekly board', '12th place', elem('b', null, formatNumber(12450))),
      statBlock(formatNumber(1280), 'Plays', 'stat-plays'),
      statBlock(42, 'Followers', 'stat-followers'),
      statBlock(7, 'Games', 'stat-games'),
    ),
    section('Loading', elem('div', { class: 'stack' }, loadingIndicator()), elem('div', { class: 'stack' }, skeletonList(2))),
    section('Cards', elem('div', { class: 'stack' }, skeletonList(3, 'card'))),
    section('Empty', elem('div', { class: 'stack' }, emptyState('tab.soonText', { mascot: 'cheer', action: elem('a', { class: 'qx-btn primary', href: '#/' }, 'Explore') }))),
    section('Errors', elem('div', { class: 'stack' }, errorState(() => {}, new TypeError('Failed to fetch'))), elem('div', { class: 'stack' }, inlineError(() => {}, new Error('x')))),
  );
}

async function hxGallery(): Promise<HTMLElement> {
  const { countBadge, hxHeader, hxIconButton } = await import('../../src/ui/hx');
  const bell = hxIconButton('#/notifications', 'Notifications', 'bell', lazyImg(art.bell, '', '', 'high'), true);
  const chat = hxIconButton('#/messages', 'Messages', 'chat', icon('home'));
  return elem(
    'div',
    { 'data-testid': 'hx-gallery' },
    hxHeader('Hero', { back: '#/', fade: true, size: 30, actions: [chat, bell] }),
    elem('div', { class: 'tab-body' }, elem('div', { class: 'qx-item' }, elem('span', { class: 'grow' }, 'Unread'), countBadge(12, 'unread'))),
  );
}

declare global {
  interface Window {
    kit: typeof kit;
  }
}

const kit = {
  violations,
  setTheme: (preference: ThemePreference) => setThemePreference(preference),
  showGallery: () => layer.replaceChildren(gallery()),
  showHx: async () => layer.replaceChildren(await hxGallery()),
  showSkeleton: () => layer.replaceChildren(elem('div', { class: 'tab-body' }, skeletonList())),
  showPlaceholder: (id: 'hero' | 'store') => layer.replaceChildren(placeholderScreen(id).el),
  openSheet: async (testid: string, title: string) => {
    const { openSheet } = await import('../../src/ui/sheet');
    const sheet = openSheet({ title, testid });
    sheet.body.append(elem('p', { class: 'sheet-text' }, `${title}: a sheet body with a little text.`));
  },
  /** Runs an age-gated action of the simulated backend (a fresh account, no birth year yet). */
  ageGate: async (): Promise<'ran' | 'stopped'> => {
    const [{ withAgeGate }, { createSimulatedApi }] = await Promise.all([import('../../src/screens/ageGate'), import('../../src/mock')]);
    const data = new Map<string, string>();
    const api = createSimulatedApi({ mem: { get: (key) => data.get(key), set: (key, text) => void data.set(key, text) }, packsOrigin: null });
    const body = { gameSlug: 'sky-dash', contentType: 'video/mp4', bytes: 1000, durationS: 5, source: 'upload' } as const;
    return (await withAgeGate(() => api.clipCreate(body), api)) ? 'ran' : 'stopped';
  },
  confirm: async () => {
    const { confirmSheet, showToast } = await import('../../src/ui/sheet');
    showToast('Link copied');
    return confirmSheet({ title: 'Leave the game?', text: 'Your progress in this round is lost.', testid: 'leave', ok: 'Leave', danger: true });
  },
};
window.kit = kit;
