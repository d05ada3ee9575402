import { describe, expect, it, vi } from 'vitest';
import { withTimeout } from '../../src/platform/plugins';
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
