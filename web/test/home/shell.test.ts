// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameLayer } from '../../src/home/game';
import { INVITE_KEY } from '../../src/home/invite';
import { HomeShell, type HomeShellOptions } from '../../src/home/shell';
import { registerPlaceholderScreens } from '../../src/router/placeholder';
import type { Route } from '../../src/router/route';
import { interval } from '../../src/base/clock';
import { listen } from '../../src/base/dom';
import type { ScreenFactory } from '../../src/router/registry';
import { loadInto } from '../../src/ui/load';
import { deferred } from '../support/doubles';
import { fakeApi, shellOptions, slowScreen } from './shell-fakes';
import { view } from '../petek/fixtures';

let root: HTMLElement;
let shell: HomeShell | undefined;
let online = true;

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
  online = true;
  history.replaceState(null, '', '/#/');
  document.body.innerHTML = '<div id="boot"><div class="at"><div class="logo"><img alt="FYX" src="data:,"></div></div></div><main id="app"></main>';
  root = document.getElementById('app')!;
});

afterEach(() => {
  shell?.destroy();
  shell = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function boot(options: HomeShellOptions): Promise<HomeShell> {
  shell = new HomeShell(root, options);
  const done = shell.boot();
  await vi.advanceTimersByTimeAsync(3000);
  await done;
  return shell;
}

const $ = (testid: string) => root.querySelector<HTMLElement>(`[data-testid="${testid}"]`);
const logged = () => vi.mocked(console.error).mock.calls.map((call) => String(call[0]));
const toasts = () => [...root.querySelectorAll('.qx-ach b')].map((el) => el.textContent);
const tab = (id: string, rest: string[] = []): Route => ({ name: 'tab', id, rest }) as Route;

describe('boot', () => {
  it('reads the session first, then the data together, then mounts the surface and starts the router', async () => {
    const { options, calls, router } = shellOptions();
    const start = router.start;
    router.start = () => {
      calls.push('router');
      return start();
    };
    await boot(options);
    const at = (name: string) => calls.indexOf(name);
    for (const read of ['wallet', 'petek', 'games', 'dailyClaimable', 'eventActive', 'redeemInvite']) {
      expect(at('bootstrap')).toBeLessThan(at(read) === -1 ? Infinity : at(read));
    }
    for (const read of ['wallet', 'petek', 'games', 'dailyClaimable', 'eventActive']) expect(at(read)).toBeLessThan(at('mountSurface'));
    expect(at('mountSurface')).toBeLessThan(at('router'));
  });

  it('lays out the page in order and hands the splash over', async () => {
    const { options } = shellOptions();
    await boot(options);
    expect([...root.children].map((el) => el.className)).toEqual([
      'skip-link',
      'layer petek-layer',
      'layer screen-layer',
      'layer game-layer',
      'nav3',
      'toasts',
      'layer offline deep hidden',
    ]);
    expect(root.getAttribute('data-view')).toBe('home');
    expect(document.getElementById('boot')).toBeNull();
    expect(root.querySelector('.splash')).toBeNull();
    expect($('coins')!.textContent).toBe('12,450');
    expect($('gems')!.textContent).toContain('320');
    expect($('daily-dot')!.hidden).toBe(false);
    expect($('quest-events')!.classList.contains('live')).toBe(false);
  });

  it.each([
    ['bootstrap', { bootstrap: () => Promise.reject(new Error('down')) }, '[bootstrap] failed, reading one by one'],
    ['wallet', { wallet: () => Promise.reject(new Error('down')) }, '[wallet]'],
    ['honeycomb', { petek: () => Promise.reject(new Error('down')) }, '[petek] load failed'],
  ])('a failing %s read is logged and the boot goes on', async (_name, override, message) => {
    const { options } = shellOptions({ api: fakeApi(override).api });
    await boot(options);
    expect(logged()).toContain(message);
    expect(root.querySelector('.splash')).toBeNull();
    expect(options.mountSurface).toHaveBeenCalled();
  });

  it('reads a failed honeycomb once at boot and logs it once', async () => {
    let reads = 0;
    const { api } = fakeApi({
      petek: async () => {
        reads++;
        throw new TypeError('Failed to fetch');
      },
    });
    const { options } = shellOptions({ api });
    await boot(options);
    expect(reads).toBe(1);
    expect(logged().filter((message) => message === '[petek] load failed')).toHaveLength(1);
  });

  it('keeps the daily dot and events off when their reads fail, and shows no invite toast for a failed redemption', async () => {
    const { api } = fakeApi({
      dailyClaimable: () => Promise.reject(new Error('down')),
      eventActive: () => Promise.reject(new Error('down')),
      redeemInvite: () => Promise.reject(new Error('down')),
    });
    const { options, store } = shellOptions({ api });
    store.set(INVITE_KEY, 'AB12CD');
    await boot(options);
    expect($('daily-dot')!.hidden).toBe(true);
    expect(toasts()).toEqual([]);
    expect(store.get(INVITE_KEY)).toBe('AB12CD');
  });

  it('captures an invite link before the router starts and toasts its redemption after the splash', async () => {
    history.replaceState(null, '', '/?q=1#/invite/ab12cd');
    const { options, router, calls } = shellOptions();
    let hashAtStart = '';
    const start = router.start;
    router.start = () => {
      hashAtStart = location.hash;
      return start();
    };
    shell = new HomeShell(root, options);
    const done = shell.boot();
    await vi.advanceTimersByTimeAsync(1000);
    expect(toasts()).toEqual([]);
    await vi.advanceTimersByTimeAsync(2000);
    await done;
    expect(hashAtStart).toBe('#/');
    expect(location.search).toBe('?q=1');
    expect(calls).toContain('redeemInvite');
    expect(toasts()).toEqual(['Invite accepted: your friend gets a free make after your first game']);
  });

  it('runs the start-up rewards with the screen context, unless the first route is a game', async () => {
    for (const [first, runs] of [[{ name: 'home' }, 1], [{ name: 'play', slug: 'alpha', source: 'deeplink' }, 0]] as const) {
      const runStartupRewards = vi.fn();
      const { options, router } = shellOptions({ loadStartupRewards: async () => ({ runStartupRewards }) });
      router.startAt(first);
      await boot(options);
      expect(runStartupRewards).toHaveBeenCalledTimes(runs);
      if (runs) expect(runStartupRewards.mock.calls[0]![0]).toBe(shell!.ctx);
      shell!.destroy();
      root.replaceChildren();
    }
  });

  it('logs a failing start-up rewards module and still finishes the boot', async () => {
    const { options } = shellOptions({ loadStartupRewards: () => Promise.reject(new Error('chunk')) });
    await boot(options);
    expect(logged()).toContain('[rewards]');
  });
});

describe('routes', () => {
  it.each([
    ['went home', { name: 'home' }, 'home'],
    ['opened a game', { name: 'play', slug: 'alpha', source: 'petek' }, 'game'],
  ] as const)('a slow screen that arrives after the player %s is never built', async (_what, next, view) => {
    const store = slowScreen(300, 'store-screen');
    const { options, router } = shellOptions({ resolveScreen: store.load });
    await boot(options);
    void router.go(tab('store'));
    await vi.advanceTimersByTimeAsync(150);
    expect($('skeleton')).not.toBeNull();
    await router.go(next);
    await vi.advanceTimersByTimeAsync(300);
    expect(store.built).toEqual([]);
    expect(shell!.screenLayer.children).toHaveLength(0);
    expect(root.getAttribute('data-view')).toBe(view);
  });

  it('leaves only the newer screen and its highlight when a slow tab is overtaken', async () => {
    const hero = slowScreen(300, 'hero-screen');
    const discover = slowScreen(10, 'discover-screen');
    const loads: Record<string, () => Promise<unknown>> = { hero: hero.load, discover: discover.load };
    const { options, router } = shellOptions({ resolveScreen: (id) => loads[id]!() as never });
    await boot(options);
    void router.go(tab('hero'));
    await vi.advanceTimersByTimeAsync(50);
    void router.go(tab('discover'));
    await vi.advanceTimersByTimeAsync(400);
    expect(hero.built).toEqual([]);
    expect([...shell!.screenLayer.querySelectorAll('[data-testid$="-screen"]')].map((el) => el.getAttribute('data-testid'))).toEqual([
      'discover-screen',
    ]);
    expect($('nav-discover')!.classList.contains('on')).toBe(true);
    expect($('nav-hero')!.classList.contains('on')).toBe(false);
  });

  it.each([
    [60, false],
    [200, true],
  ])('a screen arriving after %i ms shows a placeholder first: %s', async (ms, placeholder) => {
    const screen = slowScreen(ms, 'store-screen');
    const { options, router } = shellOptions({ resolveScreen: screen.load });
    await boot(options);
    const seen = new Set<string>();
    const observer = new MutationObserver(() => {
      if ($('skeleton')) seen.add('skeleton');
    });
    observer.observe(shell!.screenLayer, { childList: true, subtree: true });
    void router.go(tab('store'));
    await vi.advanceTimersByTimeAsync(ms + 10);
    observer.disconnect();
    expect(seen.has('skeleton')).toBe(placeholder);
    expect($('store-screen')).not.toBeNull();
    expect($('skeleton')).toBeNull();
  });

  it('shows the offline error block for a failed chunk, and its retry mounts the screen', async () => {
    let attempts = 0;
    const broken = slowScreen(10, 'store-screen', true);
    const working = slowScreen(10, 'store-screen');
    const { options, router } = shellOptions({ resolveScreen: () => (++attempts === 1 ? broken : working).load() as never });
    await boot(options);
    void router.go(tab('store'));
    await vi.advanceTimersByTimeAsync(20);
    expect($('error')!.getAttribute('data-kind')).toBe('offline');
    $('retry')!.click();
    expect($('skeleton')).not.toBeNull();
    await vi.advanceTimersByTimeAsync(20);
    expect($('store-screen')).not.toBeNull();
  });

  it.each([
    ['messages', 'hero'],
    ['discover', 'discover'],
    ['store', null],
  ])('the %s tab lights %s; going home clears it', async (id, lit) => {
    registerPlaceholderScreens();
    const { options, router } = shellOptions();
    await boot(options);
    await router.go(tab(id));
    for (const button of ['discover', 'hero']) expect($(`nav-${button}`)!.classList.contains('on')).toBe(button === lit);
    expect($(`tab-${id}`)).not.toBeNull();
    expect(root.getAttribute('data-route')).toBe(id);
    await router.go({ name: 'home' });
    expect(root.querySelector('.nav3 .on')).toBeNull();
    expect(root.hasAttribute('data-route')).toBe(false);
  });

  function recordingGame(log: string[]): HomeShellOptions['createGame'] {
    return () =>
      ({
        el: document.createElement('div'),
        open: async (slug: string) => void log.push(`open ${slug}`),
        close: async () => void log.push('close'),
        dispose: () => undefined,
      }) satisfies GameLayer;
  }

  it.each([
    [{ name: 'home' } as Route, true],
    [tab('store'), false],
  ])('leaving a game for %o closes it first; only home resorts (%s)', async (next, resorts) => {
    registerPlaceholderScreens();
    const log: string[] = [];
    const afterGame = vi.fn(() => void log.push('afterGame'));
    const { options, router, calls } = shellOptions({ createGame: recordingGame(log), hooks: { afterGame } });
    await boot(options);
    // Played games move towards the centre on the way home.
    shell!.petek.recordPlay('beta');
    calls.length = 0;
    await router.go({ name: 'play', slug: 'beta', source: 'petek' });
    expect(root.getAttribute('data-view')).toBe('game');
    log.push(...calls.splice(0));
    await router.go(next);
    log.push(...calls.splice(0));
    expect(log.indexOf('close')).toBeGreaterThan(log.indexOf('open beta'));
    expect(log.indexOf('afterGame')).toBeGreaterThan(log.indexOf('close'));
    if (resorts) expect(log.indexOf('start')).toBeGreaterThan(log.indexOf('close'));
    expect(log.includes('putPetek')).toBe(resorts);
  });
});

describe('connectivity', () => {
  const fire = (type: string) => window.dispatchEvent(new Event(type));

  it('shows the overlay offline on the home view and hides it online', async () => {
    const { options } = shellOptions();
    await boot(options);
    online = false;
    fire('offline');
    expect(shell!.offline.visible()).toBe(true);
    expect($('offline')!.querySelector('.device')!.children).toHaveLength(0);
    online = true;
    fire('online');
    expect(shell!.offline.visible()).toBe(false);
  });

  it('shows nothing when the connection goes during a game, and the overlay once the game is left', async () => {
    const { options, router } = shellOptions();
    await boot(options);
    await router.go({ name: 'play', slug: 'alpha', source: 'petek' });
    online = false;
    fire('offline');
    expect(shell!.offline.visible()).toBe(false);
    await router.go({ name: 'home' });
    expect(shell!.offline.visible()).toBe(true);
  });

  it('lists the games on the device, and one opens as a resumed game', async () => {
    const { options, router } = shellOptions({ hooks: { downloadedGames: [{ slug: 'alpha', title: 'Alpha', iconUrl: 'data:,' }] } });
    await boot(options);
    online = false;
    fire('offline');
    const device = $('offline')!.querySelector('.device')!;
    expect(device.querySelector('h3')!.textContent).toBe('On this device');
    device.querySelector<HTMLButtonElement>('[data-slug="alpha"]')!.click();
    expect(router.navigate).toHaveBeenCalledWith({ name: 'play', slug: 'alpha', source: 'resume' });
    expect(shell!.offline.visible()).toBe(false);
  });

  it('reloads a honeycomb and a wallet that failed at boot once the connection is back', async () => {
    let down = true;
    const { api, calls } = fakeApi({
      petek: async () => {
        if (down) throw new TypeError('Failed to fetch');
        calls.push('petek');
        return view(1, { 0: 'alpha' });
      },
      wallet: async () => {
        if (down) throw new TypeError('Failed to fetch');
        return { coins: 7, gems: 8, gemsPaid: 0, gemsFree: 8, firstPurchaseBonus: false };
      },
    });
    online = false;
    const { options } = shellOptions({ api });
    await boot(options);
    expect(shell!.offline.visible()).toBe(true);
    expect(shell!.petek.contentAt(0).kind).toBe('mystery');
    down = false;
    online = true;
    fire('online');
    await vi.advanceTimersByTimeAsync(0);
    expect(shell!.petek.contentAt(0)).toMatchObject({ kind: 'game', game: { slug: 'alpha' } });
    expect(shell!.cards.map((card) => card.slug)).toEqual(['alpha', 'beta', 'gamma']);
    expect($('coins')!.textContent).toBe('7');
  });

  it.each([
    [false, true],
    [true, false],
  ])('the retry with a health check answering %s leaves the overlay shown: %s', async (healthy, stays) => {
    const { api, calls } = fakeApi({ ping: async () => healthy });
    const { options } = shellOptions({ api });
    await boot(options);
    online = false;
    fire('offline');
    online = true;
    calls.length = 0;
    $('offline-retry')!.click();
    await vi.advanceTimersByTimeAsync(0);
    expect(shell!.offline.visible()).toBe(stays);
    expect(calls.includes('wallet')).toBe(!stays);
  });
});

describe('honeycomb controls', () => {
  it('disables the play button on a mystery cell without a candidate, and pressing it does nothing', async () => {
    const { api } = fakeApi({ petek: async () => view(1, {}), games: async () => [] });
    const { options, router, calls } = shellOptions({ api });
    await boot(options);
    expect($('nav-play')!.getAttribute('aria-disabled')).toBe('true');
    expect(shell!.host.getAttribute('aria-description')).toBe('Mystery game. Tap to reveal.');
    $('nav-play')!.click();
    expect(router.navigate).not.toHaveBeenCalled();
    expect(calls).not.toContain('revealFocused');
  });

  it('opens the focused game from the play button', async () => {
    const { options, router } = shellOptions();
    await boot(options);
    expect(shell!.host.getAttribute('aria-description')).toBe('Selected: ALPHA');
    $('nav-play')!.click();
    expect(router.navigate).toHaveBeenCalledWith({ name: 'play', slug: 'alpha', source: 'petek' });
  });

  it('hides the hint for good after the first press on the honeycomb', async () => {
    const { options, data } = shellOptions();
    await boot(options);
    expect($('hint')!.classList.contains('gone')).toBe(false);
    shell!.host.dispatchEvent(new Event('pointerdown'));
    expect($('hint')!.classList.contains('gone')).toBe(true);
    expect(data.get('fyx.hint.seen')).toBe('1');
  });

  it('refreshes the wallet and the daily dot when a module reports the wallet stale', async () => {
    let claimable = true;
    const { api, calls } = fakeApi({ dailyClaimable: async () => claimable });
    const { options } = shellOptions({ api });
    await boot(options);
    claimable = false;
    calls.length = 0;
    window.dispatchEvent(new Event('fyx:wallet-stale'));
    await vi.advanceTimersByTimeAsync(0);
    expect(calls).toContain('wallet');
    expect($('daily-dot')!.hidden).toBe(true);
  });
});

describe('invites after boot', () => {
  it('captures an invite link that arrives as a hash change, and redeems and toasts it', async () => {
    const { options, data, calls } = shellOptions();
    await boot(options);
    history.replaceState(null, '', '#invite/xy12ab');
    window.dispatchEvent(new HashChangeEvent('hashchange'));
    expect(location.hash).toBe('#/');
    await vi.advanceTimersByTimeAsync(0);
    expect(calls).toContain('redeemInvite');
    expect(data.has(INVITE_KEY)).toBe(false);
    expect(toasts()).toEqual(['Invite accepted: your friend gets a free make after your first game']);
    await vi.advanceTimersByTimeAsync(3200);
    expect(toasts()).toEqual([]);
  });
});

describe('a screen destroyed mid-load', () => {
  it('leaves no timer, listener, poll or late drawing behind', async () => {
    const answer = deferred<string>();
    const heard = vi.fn();
    const polls = vi.fn();
    let drawn = false;
    const factory: ScreenFactory = ({ disposables }) => {
      const el = document.createElement('div');
      el.dataset.testid = 'busy-screen';
      disposables.add(interval(polls, 1000));
      disposables.add(listen(window, 'fyx:wallet-stale', heard));
      const body = el.appendChild(document.createElement('div'));
      void loadInto(body, () => !disposables.isDisposed, () => answer.promise, (text) => {
        drawn = true;
        return document.createTextNode(text);
      }, { owner: disposables });
      return { el };
    };
    const { options, router } = shellOptions({ resolveScreen: async () => factory });
    await boot(options);
    const before = vi.getTimerCount();
    await router.go(tab('store'));
    expect($('busy-screen')).not.toBeNull();
    expect(vi.getTimerCount()).toBe(before + 2);
    await router.go({ name: 'home' });
    expect(vi.getTimerCount()).toBe(before);
    window.dispatchEvent(new Event('fyx:wallet-stale'));
    answer.resolve('late');
    await vi.advanceTimersByTimeAsync(10_000);
    expect(heard).not.toHaveBeenCalled();
    expect(polls).not.toHaveBeenCalled();
    expect(drawn).toBe(false);
  });
});

describe('destroy', () => {
  it('stops listening to the page and leaves no timers behind', async () => {
    const { options, router, calls } = shellOptions();
    await boot(options);
    calls.length = 0;
    shell!.destroy();
    online = false;
    window.dispatchEvent(new Event('offline'));
    window.dispatchEvent(new Event('fyx:wallet-stale'));
    await vi.advanceTimersByTimeAsync(0);
    expect(shell!.offline.visible()).toBe(false);
    expect(calls).toEqual(['dispose']);
    expect(router.listening()).toBe(false);
    expect(vi.getTimerCount()).toBe(0);
    shell = undefined;
  });

  it.each(['bootstrap', 'mountSurface', 'flushImages'] as const)(
    'during boot, held at %s, leaves nothing behind: router, hash listener, debug global, timers',
    async (step) => {
      const held = deferred<void>();
      const { api, calls } = fakeApi();
      const { options, router } = shellOptions({ api, query: 'shellcheck' });
      const mount = options.mountSurface!;
      if (step === 'bootstrap') api.bootstrap = () => held.promise;
      if (step === 'mountSurface') options.mountSurface = async (...args) => (await held.promise, mount(...args));
      if (step === 'flushImages') options.flushImages = () => held.promise;
      shell = new HomeShell(root, options);
      const done = shell.boot();
      await vi.advanceTimersByTimeAsync(50);
      shell.destroy();
      held.resolve();
      await vi.advanceTimersByTimeAsync(3000);
      await done;
      expect(router.listening()).toBe(false);
      expect(router.started()).toBe(false);
      expect(Reflect.get(globalThis, '__fyxShell')).toBeUndefined();
      expect(vi.getTimerCount()).toBe(0);
      expect(calls.filter((call) => call === 'mountSurface').length).toBe(calls.filter((call) => call === 'dispose').length);
      calls.length = 0;
      history.replaceState(null, '', '#invite/xy12ab');
      window.dispatchEvent(new HashChangeEvent('hashchange'));
      await vi.advanceTimersByTimeAsync(0);
      expect(calls).not.toContain('redeemInvite');
      shell = undefined;
    },
  );
});
