import { describe, expect, it, vi } from 'vitest';
import { findBridge, listenRoutes, readDesktopInfo } from '../../src/platform/desktop';
import { BRIDGE_GLOBAL } from '../../src/platform/shell-bridge';
import { after, commandsOf, desktopInfo, fakeBridge, never } from './fake-bridge';
import { useFakeClock } from './fake-clock';

const id64 = 'a'.repeat(64);
const id65 = 'a'.repeat(65);

useFakeClock();

describe('findBridge', () => {
  const invoke = () => Promise.resolve(null);
  const listen = () => Promise.resolve(() => {});
  it.each([
    ['a full bridge', { core: { invoke }, event: { listen } }, true],
    ['no bridge', undefined, false],
    ['a bridge without events', { core: { invoke } }, false],
    ['a bridge without commands', { event: { listen } }, false],
    ['members that cannot be called', { core: { invoke: 1 }, event: { listen: 'x' } }, false],
    ['a bridge that is not an object', 'bridge', false],
  ])('with %s', (_, bridge, found) => {
    const page = bridge === undefined ? {} : { [BRIDGE_GLOBAL]: bridge };
    expect(findBridge(page)).toBe(found ? bridge : undefined);
  });
});

describe('readDesktopInfo', () => {
  const info = desktopInfo(false);

  it('answers the record of the shell', async () => {
    await expect(readDesktopInfo(fakeBridge({ fyx_desktop_info: () => info }))).resolves.toEqual(info);
  });

  it.each([
    ['a text', 'steam'],
    ['a record without "steam"', { ...info, steam: undefined }],
    ['"steam" as text', { ...info, steam: 'true' }],
    ['a negative app id', { ...info, steamAppId: -1 }],
    ['a version that is no text', { ...info, version: 2 }],
  ])('answers null for %s', async (_, answer) => {
    await expect(readDesktopInfo(fakeBridge({ fyx_desktop_info: () => answer }))).resolves.toBeNull();
  });

  it('answers null without a bridge, when the command fails, and after 5000 ms', async () => {
    await expect(readDesktopInfo(undefined)).resolves.toBeNull();
    await expect(readDesktopInfo(fakeBridge({}))).resolves.toBeNull();
    const slow = readDesktopInfo(fakeBridge({ fyx_desktop_info: () => after(6000, info) }));
    await vi.advanceTimersByTimeAsync(5000);
    await expect(slow).resolves.toBeNull();
  });
});

describe('listenRoutes', () => {
  it('applies the route that was waiting before the page listened, once', async () => {
    const pending = ['#/messages/abc'];
    const bridge = fakeBridge({ fyx_take_route: () => pending.shift() ?? null });
    const onRoute = vi.fn();
    await expect(listenRoutes(onRoute, bridge)).resolves.toBe(bridge.unlisten);
    expect(onRoute).toHaveBeenCalledExactlyOnceWith('#/messages/abc');
  });

  it.each([
    ['#/', true],
    ['#/store', true],
    ['#/user/ab_C-9', true],
    ['#/play/some-slug', true],
    ['#/invite/ABC123', true],
    [`#/store/${id64}`, true],
    [`#/store/${id65}`, false],
    ['#/store/a/b', false],
    ['#/store/', false],
    ['#/Store', false],
    ['#/store/a b', false],
    ['#/store\n', false],
    ['#store', false],
    ['/store', false],
    ['javascript:alert(1)', false],
    ['', false],
    [42, false],
    [null, false],
    [{ route: '#/store' }, false],
  ])('event payload %j is applied: %s', async (payload, applied) => {
    const bridge = fakeBridge({ fyx_take_route: () => null });
    const onRoute = vi.fn();
    await listenRoutes(onRoute, bridge);
    bridge.emit('fyx-route', payload);
    expect(onRoute.mock.calls).toEqual(applied ? [[payload]] : []);
  });

  it('takes the pending route again after each event, applying only the events, in order', async () => {
    let pending: string | null = null;
    const bridge = fakeBridge({ fyx_take_route: () => pending });
    const routes: string[] = [];
    await listenRoutes((route) => routes.push(route), bridge);
    // From now on the shell answers a stale route; the extra takes only empty it.
    pending = '#/hero';
    bridge.emit('fyx-route', '#/store');
    bridge.emit('fyx-route', `#/store/${id65}`);
    bridge.emit('fyx-route', '#/messages/abc');
    await vi.advanceTimersByTimeAsync(0);
    expect(routes).toEqual(['#/store', '#/messages/abc']);
    expect(commandsOf(bridge, 'fyx_take_route')).toHaveLength(4);
  });

  it('applies a route handed over while the waiting one is still being taken', async () => {
    const bridge = fakeBridge({ fyx_take_route: () => after(100, null) });
    const routes: string[] = [];
    const listening = listenRoutes((route) => routes.push(route), bridge);
    await vi.advanceTimersByTimeAsync(0);
    bridge.emit('fyx-route', '#/hero');
    await vi.advanceTimersByTimeAsync(200);
    await listening;
    expect(routes).toEqual(['#/hero']);
  });

  it('gives a do-nothing unsubscribe when subscribing outlasts 3000 ms', async () => {
    const lateUnlisten = vi.fn();
    const bridge = fakeBridge({ fyx_take_route: never }, () => after(10_000, lateUnlisten));
    let unsubscribe: (() => void) | undefined;
    void listenRoutes(() => {}, bridge).then((fn) => (unsubscribe = fn));
    await vi.advanceTimersByTimeAsync(3000); // the take falls back to null
    expect(unsubscribe).toBeUndefined();
    await vi.advanceTimersByTimeAsync(3000);
    expect(unsubscribe).toBeTypeOf('function');
    unsubscribe?.();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(lateUnlisten).not.toHaveBeenCalled();
  });

  it.each([
    ['rejects', () => Promise.reject('listen refused')],
    ['answers no function', () => Promise.resolve('unlisten' as unknown as () => void)],
  ])('gives a do-nothing unsubscribe when subscribing %s', async (_, listen) => {
    const unsubscribe = await listenRoutes(() => {}, fakeBridge({ fyx_take_route: () => null }, listen));
    expect(unsubscribe).toBeTypeOf('function');
    expect(() => unsubscribe()).not.toThrow();
  });

  it('does nothing without a bridge', async () => {
    const onRoute = vi.fn();
    const unsubscribe = await listenRoutes(onRoute, undefined);
    expect(() => unsubscribe()).not.toThrow();
    expect(onRoute).not.toHaveBeenCalled();
  });
});
