// Fakes around the home shell: an API that records its calls, a router driven by the test, a
// surface that records what the shell asks of it, and screens that arrive when the test says.
import { vi } from 'vitest';
import { toDisposable } from '../../src/base/lifecycle';
import type { CellContent, PetekSurface, SurfaceCallbacks } from '../../src/petek';
import type { PetekController } from '../../src/petek/controller';
import type { ScreenFactory } from '../../src/router/registry';
import type { Route } from '../../src/router/route';
import type { RouteListener } from '../../src/router/router';
import type { HomeShellOptions, ShellApi } from '../../src/home/shell';
import { memoryStore, pool, view } from '../petek/fixtures';

export const wallet = { coins: 12450, gems: 320, gemsPaid: 0, gemsFree: 320, firstPurchaseBonus: true };

export function fakeApi(overrides: Partial<ShellApi> = {}): { api: ShellApi; calls: string[] } {
  const calls: string[] = [];
  const record =
    <T>(name: string, value: T) =>
    async () => {
      calls.push(name);
      return value;
    };
  const api: ShellApi = {
    bootstrap: record('bootstrap', undefined),
    wallet: record('wallet', wallet),
    petek: record('petek', view(1, { 0: 'alpha', 1: 'beta' })),
    games: record('games', pool('alpha', 'beta', 'gamma')),
    putPetek: record('putPetek', view(2, { 0: 'alpha', 1: 'beta' })),
    resetPetek: record('resetPetek', view(2, {})),
    dailyClaimable: record('dailyClaimable', true),
    eventActive: record('eventActive', false),
    ping: record('ping', true),
    redeemInvite: record('redeemInvite', undefined),
    ...overrides,
  };
  return { api, calls };
}

export function fakeRouter() {
  let listener: RouteListener | undefined;
  let current: Route = { name: 'home' };
  let started = false;
  const router = {
    subscribe(next: RouteListener) {
      listener = next;
      return toDisposable(() => {
        listener = undefined;
      });
    },
    start() {
      started = true;
      void listener?.(current, null);
      return toDisposable(() => {
        started = false;
      });
    },
    navigate: vi.fn((route: Route) => router.go(route)),
    current: () => current,
    /** Dispatches `route` as the router would; resolves when the shell's handler is done. */
    go(route: Route): Promise<unknown> {
      const previous = current;
      current = route;
      return Promise.resolve(started ? listener?.(route, previous) : undefined);
    },
    /** Sets the route the first dispatch will find. */
    startAt(route: Route) {
      current = route;
    },
    listening: () => listener !== undefined,
    started: () => started,
  };
  return router;
}

export interface FakeSurface extends PetekSurface {
  log: string[];
  focused: CellContent | null;
}

export function fakeSurface(log: string[] = []) {
  const mount = vi.fn(async (_host: HTMLElement, controller: PetekController, callbacks: SurfaceCallbacks) => {
    log.push('mountSurface');
    let slot = 0;
    const surface: FakeSurface = {
      kind: 'fallback',
      log,
      focused: null,
      start: () => void log.push('start'),
      stop: () => void log.push('stop'),
      setTheme: () => void log.push('setTheme'),
      refresh: () => void log.push('refresh'),
      dispose: () => void log.push('dispose'),
      focusOn(next) {
        slot = next;
        surface.focused = controller.contentAt(slot);
        callbacks.onFocus(slot, surface.focused);
      },
      focusedGame: () => {
        const content = controller.contentAt(slot);
        return content.kind === 'game' ? content.game : null;
      },
      focusedSlot: () => slot,
      revealFocused: () => void log.push('revealFocused'),
    };
    return surface;
  });
  return mount;
}

/** A screen module that arrives after `ms` (or fails); counts the screens it builds. */
export function slowScreen(ms: number, testid: string, fail = false) {
  const built: string[] = [];
  const destroyed: string[] = [];
  const factory: ScreenFactory = (_ctx, route) => {
    built.push(route.id);
    const el = document.createElement('div');
    el.dataset.testid = testid;
    return { el, destroy: () => void destroyed.push(route.id) };
  };
  const load = () =>
    new Promise<ScreenFactory>((resolve, reject) =>
      setTimeout(() => (fail ? reject(new TypeError('Failed to fetch')) : resolve(factory)), ms),
    );
  return { load, built, destroyed };
}

export function shellOptions(overrides: Partial<HomeShellOptions> = {}) {
  const { api, calls } = fakeApi();
  const router = fakeRouter();
  const { store, data } = memoryStore();
  const mountSurface = fakeSurface(calls);
  const options: HomeShellOptions = {
    api,
    router,
    store,
    hooks: {},
    mountSurface,
    loadView3d: async () => ({}),
    flushImages: async () => undefined,
    prefetchScreens: () => toDisposable(() => undefined),
    query: '',
    ...overrides,
  };
  return { options, api, calls, router, data, store };
}
