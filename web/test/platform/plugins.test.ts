import { describe, expect, it, vi } from 'vitest';
import { errorText, nativePlatform, nativePlugin, withTimeout } from '../../src/platform/plugins';
import { fakeGlobal } from '../support/container';
import { after, never } from './fake-bridge';
import { useFakeClock, warnings } from './fake-clock';

describe('withTimeout', () => {
  useFakeClock();

  it('answers the value of a call that settles in time and leaves no timer behind', async () => {
    const result = withTimeout(() => after(100, 'value'), 'fallback', 1000);
    await vi.advanceTimersByTimeAsync(100);
    await expect(result).resolves.toBe('value');
    expect(vi.getTimerCount()).toBe(0);
    expect(warnings()).toEqual([]);
  });

  it.each([
    ['rejects', () => Promise.reject(new Error('STEAM_CLIENT_UNAVAILABLE'))],
    ['throws synchronously', () => { throw new Error('STEAM_CLIENT_UNAVAILABLE'); }],
  ])('answers the fallback with a "[native]" warning when the call %s', async (_, call) => {
    await expect(withTimeout(call, 'fallback', 1000)).resolves.toBe('fallback');
    expect(warnings()).toEqual([['[native]', new Error('STEAM_CLIENT_UNAVAILABLE')]]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('answers the fallback once the time is up, and not before', async () => {
    let settled: unknown = 'pending';
    void withTimeout(never, 'fallback', 3000).then((value) => (settled = value));
    await vi.advanceTimersByTimeAsync(2999);
    expect(settled).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBe('fallback');
    expect(warnings()).toEqual([]);
  });

  it('waits 15000 ms by default', async () => {
    let settled: unknown = 'pending';
    void withTimeout(never, null).then((value) => (settled = value));
    await vi.advanceTimersByTimeAsync(14999);
    expect(settled).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBeNull();
  });
});

describe('container access', () => {
  const identity = { proof: () => undefined };
  it.each([
    ['an android container', fakeGlobal({ platform: 'android', plugins: { FyxIdentity: identity } }), 'android', identity],
    ['an ios container', fakeGlobal({ platform: 'ios', plugins: { FyxIdentity: identity } }), 'ios', identity],
    ['a container that is not native', fakeGlobal({ native: false, plugins: { FyxIdentity: identity } }), undefined, undefined],
    ['another platform name', fakeGlobal({ platform: 'web', plugins: { FyxIdentity: identity } }), undefined, undefined],
    ['a plug-in reported unavailable', fakeGlobal({ plugins: { FyxIdentity: identity }, unavailable: ['FyxIdentity'] }), 'android', undefined],
    ['a missing plug-in', fakeGlobal(), 'android', undefined],
    ['a container that throws', fakeGlobal({ throwing: true, plugins: { FyxIdentity: identity } }), undefined, undefined],
    ['no container', {}, undefined, undefined],
  ])('%s', (_, global, platform, plugin) => {
    expect(nativePlatform(global)).toBe(platform);
    expect(nativePlugin('FyxIdentity', global)).toBe(plugin);
  });

  it.each([
    [Object.assign(new Error('no network'), { code: 'E_NET' }), 'E_NET no network'],
    [new Error('plain'), ' plain'],
    [{ code: 42 }, '42 [object Object]'],
    ['text', ' text'],
    [undefined, ' '],
  ])('errorText of %o is %j', (error, text) => {
    expect(errorText(error)).toBe(text);
  });
});
