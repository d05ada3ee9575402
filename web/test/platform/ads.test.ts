import { describe, expect, it, vi } from 'vitest';
import { adConfig, createRewardedAds } from '../../src/platform/ads';
import { deferred } from '../support/doubles';
import { apiError, FakeApi, fakeLevelPlay, never, rejection, value } from '../support/container';
import { useFakeClock, warnings } from './fake-clock';

const cfg = adConfig({ ios: { appKey: ' 1a2b3c4d5 ', rewardedUnit: 'iosunit000000001' }, android: { appKey: 'abcdef12', rewardedUnit: 'andunit000000001' } });
const session = { adSessionId: 'ads_1', allowed: true, remainingToday: 3 };

function setup(options: { plugin?: ReturnType<typeof fakeLevelPlay> | null; platform?: 'ios' | 'android'; api?: Record<string, unknown> } = {}) {
  const plugin = options.plugin === null ? undefined : (options.plugin ?? fakeLevelPlay());
  const api = new FakeApi({
    adStart: value(session),
    adComplete: value({ receipt: 'receipt-123456', coins: 5 }),
    adRedeem: value({ coins: 5 }),
    ...(options.api as object),
  });
  const slept: number[] = [];
  const ads = createRewardedAds({
    plugin: plugin as never,
    platform: options.platform ?? 'android',
    api: api as never,
    cfg,
    sleep: async (ms) => void slept.push(ms),
  });
  return { ads, plugin, api, slept };
}

describe('ad configuration', () => {
  it('takes a platform pair only when both are set, and marks the built-in keys for debug', () => {
    expect(cfg.ios).toEqual({ appKey: '1a2b3c4d5', rewardedUnit: 'iosunit000000001', debug: false });
    const fallback = adConfig({ ios: { appKey: 'abcdef12', rewardedUnit: '' }, android: { appKey: '', rewardedUnit: '' } });
    expect(fallback.ios.debug).toBe(true);
    expect(fallback.ios.appKey).not.toBe('abcdef12');
    expect(fallback.ios.rewardedUnit).toMatch(/^[a-z0-9]{16}$/);
    expect(fallback.android.appKey).toMatch(/^[0-9a-f]{8,9}$/);
  });
});

describe('showRewarded', () => {
  useFakeClock();

  it('shows a game ad: session, user id, show, completion; the receipt goes back to the game unredeemed', async () => {
    const { ads, plugin, api } = setup();
    await expect(ads.showRewarded('continue', 'hex-drop')).resolves.toEqual({ rewarded: true, receipt: 'receipt-123456' });
    expect(plugin!.callsOf('initialize')).toEqual([[{ appKey: 'abcdef12', adaptersDebug: false, consent: { gdprConsent: false, ccpaDoNotSell: false, coppa: false } }]]);
    expect(api.callsOf('adStart')).toEqual([[{ placement: 'continue', gameSlug: 'hex-drop', network: 'levelplay' }]]);
    expect(plugin!.callsOf('setDynamicUserId')).toEqual([[{ userId: 'ads_1' }]]);
    expect(plugin!.callsOf('showRewarded')).toEqual([[{ adUnitId: 'andunit000000001', placementName: 'continue' }]]);
    expect(api.callsOf('adComplete')).toEqual([[{ adSessionId: 'ads_1', network: 'levelplay' }]]);
    expect(api.callsOf('adRedeem')).toEqual([]);
  });

  it('redeems the receipt of the client\'s own reward', async () => {
    const { ads, api } = setup();
    await expect(ads.showRewarded('daily-bonus')).resolves.toEqual({ rewarded: true, receipt: 'receipt-123456' });
    expect(api.callsOf('adRedeem')).toEqual([[{ receipt: 'receipt-123456' }]]);
  });

  it.each([
    ['no plug-in', { plugin: null }, 'disabled'],
    ['no ad ready', { plugin: fakeLevelPlay().on('isReady', value({ ready: false })) }, 'noFill'],
    ['a failing ad session', { api: { adStart: rejection(apiError('NETWORK', 0)) } }, 'error'],
    ['a capped player', { api: { adStart: value({ ...session, allowed: false, reason: 'capped' }) } }, 'capped'],
    ['an unapproved game', { api: { adStart: value({ ...session, allowed: false, reason: 'unapproved_game' }) } }, 'disabled'],
    ['missing consent', { api: { adStart: value({ ...session, allowed: false, reason: 'consent' }) } }, 'disabled'],
    ['a refusal without reason', { api: { adStart: value({ ...session, allowed: false }) } }, 'disabled'],
    ['a user id refused', { plugin: fakeLevelPlay().on('setDynamicUserId', value({ valid: false })) }, 'error'],
    ['nothing to show (-1)', { plugin: fakeLevelPlay().on('showRewarded', value({ shown: false, error: { code: -1, message: 'no fill' } })) }, 'noFill'],
    ['a failed show', { plugin: fakeLevelPlay().on('showRewarded', value({ shown: false, error: { code: 509, message: 'x' } })) }, 'error'],
    ['an ad closed early', { plugin: fakeLevelPlay().on('showRewarded', value({ shown: true, rewarded: false })) }, 'closed'],
    ['a failed init', { plugin: fakeLevelPlay().on('initialize', rejection(new Error('sdk'))) }, 'error'],
    ['a capped completion', { api: { adComplete: rejection(apiError('CAPPED', 429)) } }, 'capped'],
    ['a refused completion', { api: { adComplete: rejection(apiError('RECEIPT_INVALID', 422)) } }, 'error'],
    ['a failed redeem', { api: { adRedeem: rejection(apiError('INTERNAL', 500)) } }, 'error'],
  ])('%s answers %s', async (_, options, reason) => {
    const { ads, api } = setup(options as never);
    await expect(ads.showRewarded('daily-bonus')).resolves.toEqual({ rewarded: false, reason });
    // No completed view is ever reported for an ad that was not watched to the end.
    if (['disabled', 'noFill', 'closed'].includes(reason)) expect(api.callsOf('adComplete')).toEqual([]);
  });

  it('retries a temporary completion refusal after 800 and 1500 ms', async () => {
    const retry = rejection(apiError('RECEIPT_INVALID', 422, { retry: true }));
    const { ads, slept, api } = setup({ api: { adComplete: retry } });
    api.on('adComplete', retry, retry, value({ receipt: 'receipt-123456', coins: 5 }));
    await expect(ads.showRewarded('continue', 'hex-drop')).resolves.toEqual({ rewarded: true, receipt: 'receipt-123456' });
    expect(slept).toEqual([800, 1500]);
  });

  it('gives up after six temporary refusals', async () => {
    const { ads, slept, api } = setup({ api: { adComplete: rejection(apiError('RECEIPT_INVALID', 422, { retry: true })) } });
    await expect(ads.showRewarded('continue', 'hex-drop')).resolves.toEqual({ rewarded: false, reason: 'error' });
    expect(slept).toEqual([800, 1500, 2500, 4000, 6000]);
    expect(api.callsOf('adComplete')).toHaveLength(6);
  });

  it('answers "error" to a second show while one runs', async () => {
    const held = deferred<unknown>();
    const { ads } = setup({ plugin: fakeLevelPlay().on('showRewarded', () => held.promise) });
    const first = ads.showRewarded('a');
    await vi.advanceTimersByTimeAsync(0);
    await expect(ads.showRewarded('b')).resolves.toEqual({ rewarded: false, reason: 'error' });
    held.resolve({ shown: true, rewarded: false });
    await expect(first).resolves.toEqual({ rewarded: false, reason: 'closed' });
  });

  it('counts an ad that never returns as an error after 180 s', async () => {
    const { ads } = setup({ plugin: fakeLevelPlay().on('showRewarded', never) });
    let settled: unknown = 'pending';
    void ads.showRewarded('a').then((result) => (settled = result));
    await vi.advanceTimersByTimeAsync(179999);
    expect(settled).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toEqual({ rewarded: false, reason: 'error' });
  });
});

describe('initialisation and loading', () => {
  useFakeClock();

  it('runs one init at a time, keeps a success and tries again after a failure', async () => {
    const held = deferred<unknown>();
    const plugin = fakeLevelPlay().on('initialize', () => held.promise, rejection(new Error('sdk')), value(undefined));
    const { ads } = setup({ plugin });
    void ads.preload();
    void ads.preload();
    await vi.advanceTimersByTimeAsync(0);
    expect(plugin.callsOf('initialize')).toHaveLength(1);
    held.reject(new Error('offline'));
    await vi.advanceTimersByTimeAsync(0);
    expect(warnings()).toContainEqual(['[ads] levelplay init', new Error('offline')]);
    await ads.preload();
    await ads.preload();
    expect(plugin.callsOf('initialize')).toHaveLength(3);
    await ads.showRewarded('a', 'hex-drop');
    expect(plugin.callsOf('initialize')).toHaveLength(3);
  });

  it('loads one ad at a time and follows the load events of its own unit only', async () => {
    const plugin = fakeLevelPlay();
    const { ads } = setup({ plugin });
    await ads.preload();
    await ads.preload();
    expect(plugin.callsOf('loadRewarded')).toEqual([[{ adUnitId: 'andunit000000001' }]]);
    plugin.emit('loadFailed', { format: 'rewarded', adUnitId: 'someoneelse00001' });
    await ads.preload();
    expect(plugin.callsOf('loadRewarded')).toHaveLength(1);
    plugin.emit('loadFailed', { format: 'rewarded', adUnitId: 'andunit000000001' });
    await ads.preload();
    expect(plugin.callsOf('loadRewarded')).toHaveLength(2);
    plugin.emit('loaded', { format: 'rewarded', adUnitId: 'andunit000000001' });
    await ads.preload();
    expect(plugin.callsOf('loadRewarded')).toHaveLength(2);
  });

  it('asks for tracking consent on iOS only while it is undetermined', async () => {
    const plugin = fakeLevelPlay().on('getTrackingAuthorizationStatus', value({}));
    await setup({ plugin, platform: 'ios' }).ads.preload();
    expect(plugin.callsOf('requestTrackingAuthorization')).toHaveLength(1);
    const decided = fakeLevelPlay().on('getTrackingAuthorizationStatus', value({ status: 'denied' }));
    await setup({ plugin: decided, platform: 'ios' }).ads.preload();
    expect(decided.callsOf('requestTrackingAuthorization')).toHaveLength(0);
  });
});
