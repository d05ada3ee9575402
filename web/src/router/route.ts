// Route records and their hashes. Pure: no page access.
import type { TextKey } from '../i18n/en';

export const tabIds = [
  'discover',
  'hero',
  'make',
  'publish',
  'store',
  'missions',
  'settings',
  'messages',
  'notifications',
  'user',
  'clip',
  'watch',
  'result',
  'signin',
] as const;

export type TabId = (typeof tabIds)[number];

export const screenTitleKeys: Readonly<Record<TabId, TextKey>> = {
  discover: 'tab.discover.title',
  hero: 'tab.hero.title',
  make: 'tab.make.title',
  publish: 'tab.publish.title',
  store: 'tab.store.title',
  missions: 'tab.missions.title',
  settings: 'edit.title',
  messages: 'messages.title',
  notifications: 'notif.title',
  user: 'tab.hero.title',
  clip: 'clip.title',
  watch: 'clip.title',
  result: 'result.record',
  signin: 'signin.title',
};

export type Route =
  | { name: 'home' }
  | { name: 'play'; slug: string; source: string }
  | { name: 'tab'; id: TabId; rest: string[] };

export type TabRoute = Extract<Route, { name: 'tab' }>;

export function isTabId(value: string): value is TabId {
  return (tabIds as readonly string[]).includes(value);
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    // a malformed escape is kept as it stands rather than failing the route
    return segment;
  }
}

export function parseRoute(hash: string): Route {
  const [path = '', query = ''] = hash.replace(/^#/, '').replace(/^\//, '').split('?');
  const segments = path.split('/').filter(Boolean).map(decodeSegment);
  const [first, second] = segments;
  if (first === 'play' && second !== undefined) {
    return { name: 'play', slug: second, source: new URLSearchParams(query).get('from') ?? 'deeplink' };
  }
  if (first !== undefined && isTabId(first)) return { name: 'tab', id: first, rest: segments.slice(1) };
  return { name: 'home' };
}

export function routeHref(route: Route): string {
  switch (route.name) {
    case 'home':
      return '#/';
    case 'play': {
      const from = route.source === 'deeplink' ? '' : `?from=${encodeURIComponent(route.source)}`;
      return `#/play/${encodeURIComponent(route.slug)}${from}`;
    }
    case 'tab':
      return `#/${[route.id, ...route.rest].map(encodeURIComponent).join('/')}`;
  }
}
