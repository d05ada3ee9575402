// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { platformHooks } from '../../src/base/hooks';
import { ASKED_KEY, nativeStartup, SIGN_IN_RACE_MS } from '../../src/platform/native';
import { purchaseAdapter, setPurchaseAdapter } from '../../src/platform/purchases';
import { deferred } from '../support/doubles';
import { FakeApi, fakeGlobal, fakeIdentity, fakeLevelPlay, fakePush, fakeStore, fakeUpdater, value } from '../support/container';

const pgs = { ok: true, proof: { provider: 'pgs', serverAuthCode: 'auth-code-123456' } };

function container(options: { platform?: string; native?: boolean; identity?: ReturnType<typeof fakeIdentity> } = {}) {
  const plugins = {
    FyxIdentity: options.identity ?? fakeIdentity().on('proof', value(pgs)),
    PushNotifications: fakePush(),
    NativePurchases: fakeStore(),
    LevelPlay: fakeLevelPlay(),
    CapacitorUpdater: fakeUpdater(),
  };
  const global = fakeGlobal({ platform: options.platform ?? 'android', native: options.native ?? true, plugins });
  vi.stubGlobal('Capacitor', global.Capacitor);
  return plugins;
}

const api = () =>
  new FakeApi({
    platformSignIn: value('signed-in'),
    pushToken: value(undefined),
    gemPacks: value({ packs: [] }),
    adStart: value({ adSessionId: 'ads_1', allowed: true, remainingToday: 1 }),
    adComplete: value({ receipt: 'receipt-123456', coins: 5 }),
  });

beforeEach(() => {
  // Performance marks stay real: the home view's mark is what the updater waits for.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.stubGlobal('fetch', async () => new Response(JSON.stringify({ status: 'none' })));
  localStorage.clear();
});
afterEach(() => {
  for (const key of Object.keys(platformHooks)) delete platformHooks[key as keyof typeof platformHooks];
  setPurchaseAdapter(null);
  document.body.innerHTML = '';
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('nativeStartup', () => {
  it.each([
    ['a plain browser', () => undefined, api()],
    ['a container that is not native', () => container({ native: false }), api()],
    ['an API without platform sign-in', () => container(), new FakeApi({ pushToken: value(undefined) })],
  ])('skips in %s and sets nothing', async (_, arrange, client) => {
    arrange();
    await expect(nativeStartup(client, 'https://platform.test')).resolves.toBe('skipped');
    expect(platformHooks).toEqual({});
    expect(purchaseAdapter(client as never).kind).toBe('web');
  });

  it('signs in, installs the store adapter and the hooks, registers push for the new account', async () => {
    const plugins = container();
    localStorage.setItem('fyx.push.sent', JSON.stringify({ token: 'tok-1', at: Date.now() }));
    const client = api();
    await expect(nativeStartup(client, 'https://platform.test')).resolves.toBe('signed-in');
    expect(client.callsOf('platformSignIn')).toEqual([['playgames', { serverAuthCode: 'auth-code-123456' }]]);
    expect(purchaseAdapter(client as never).kind).toBe('native');
    expect(Object.keys(platformHooks).sort()).toEqual(['afterGame', 'gameHandlers', 'platformRewarded', 'requestPush']);
    await vi.advanceTimersByTimeAsync(0);
    plugins.PushNotifications.emit('registration', { value: 'tok-1' });
    await vi.advanceTimersByTimeAsync(0);
    expect(client.callsOf('pushToken')).toEqual([['tok-1', 'android']]);
    expect(plugins.NativePurchases.callsOf('getPurchases')).toHaveLength(1);
  });

  it('boots as a guest after 8 s; a sign-in that completes later still moves the device to the account', async () => {
    const proof = deferred<unknown>();
    const plugins = container({ identity: fakeIdentity().on('proof', () => proof.promise) });
    const client = api();
    const stale = vi.fn();
    window.addEventListener('fyx:wallet-stale', stale);
    let outcome: unknown = 'pending';
    void nativeStartup(client, 'https://platform.test').then((o) => (outcome = o));
    await vi.advanceTimersByTimeAsync(SIGN_IN_RACE_MS - 1);
    expect(outcome).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toBe('guest');
    plugins.PushNotifications.emit('registration', { value: 'tok-1' });
    await vi.advanceTimersByTimeAsync(0);
    expect(client.callsOf('pushToken')).toHaveLength(1);
    // Purchases are replayed only once the sign-in has settled, into the signed-in account.
    expect(plugins.NativePurchases.callsOf('getPurchases')).toHaveLength(0);

    proof.resolve(pgs);
    await vi.advanceTimersByTimeAsync(0);
    expect(client.callsOf('platformSignIn')).toHaveLength(1);
    expect(stale).toHaveBeenCalledTimes(1);
    expect(plugins.NativePurchases.callsOf('getPurchases')).toHaveLength(1);
    plugins.PushNotifications.emit('registration', { value: 'tok-1' });
    await vi.advanceTimersByTimeAsync(0);
    expect(client.callsOf('pushToken')).toHaveLength(2);
    window.removeEventListener('fyx:wallet-stale', stale);
  });

  it('asks for push permission after the first game only', async () => {
    const plugins = container();
    plugins.PushNotifications.on('checkPermissions', value('prompt'));
    await nativeStartup(api(), 'https://platform.test');
    await platformHooks.afterGame?.();
    await platformHooks.afterGame?.();
    expect(localStorage.getItem(ASKED_KEY)).toBe('1');
    expect(plugins.PushNotifications.callsOf('requestPermissions')).toHaveLength(1);
    await platformHooks.requestPush?.();
    expect(plugins.PushNotifications.callsOf('requestPermissions')).toHaveLength(2);
  });

  it('shows rewarded ads for a game through its handlers, and preloads one 4 s after start', async () => {
    const plugins = container();
    const client = api();
    await nativeStartup(client, 'https://platform.test');
    await vi.advanceTimersByTimeAsync(3999);
    expect(plugins.LevelPlay.callsOf('loadRewarded')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(plugins.LevelPlay.callsOf('loadRewarded')).toHaveLength(1);
    const handler = platformHooks.gameHandlers?.('hex-drop')?.['ads.rewarded'];
    await expect(handler?.({ placement: 'continue' })).resolves.toEqual({ rewarded: true, receipt: 'receipt-123456' });
    expect(client.callsOf('adStart')).toEqual([[{ placement: 'continue', gameSlug: 'hex-drop', network: 'levelplay' }]]);
  });

  it('confirms the bundle to the updater only once the home view is up', async () => {
    const plugins = container();
    await nativeStartup(api(), 'https://platform.test');
    await vi.advanceTimersByTimeAsync(0);
    expect(plugins.CapacitorUpdater.callsOf('notifyAppReady')).toEqual([]);
    performance.mark('fyx:surface');
    await vi.advanceTimersByTimeAsync(300);
    expect(plugins.CapacitorUpdater.callsOf('notifyAppReady')).toHaveLength(1);
    performance.clearMarks('fyx:surface');
  });
});
