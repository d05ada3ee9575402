import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { leavesGame, navHighlight, settleWithin } from '../../src/home/routing';
import { parseRoute } from '../../src/router/route';

describe('navHighlight', () => {
  it.each([
    ['#/discover', 'discover'],
    ['#/discover/action', 'discover'],
    ['#/hero', 'hero'],
    ['#/messages/c-1', 'hero'],
    ['#/notifications', 'hero'],
    ['#/user/sample_a', 'hero'],
    ['#/store', null],
    ['#/settings', null],
    ['#/', null],
    ['#/play/tetra', null],
  ])('%s lights %s', (hash, expected) => {
    expect(navHighlight(parseRoute(hash))).toBe(expected);
  });
});

describe('leavesGame', () => {
  it.each([
    ['#/play/a', '#/', true],
    ['#/play/a', '#/store', true],
    ['#/play/a', '#/play/b', false],
    ['#/', '#/play/a', false],
    ['#/store', '#/', false],
  ])('from %s to %s: %s', (from, to, expected) => {
    expect(leavesGame(parseRoute(to), parseRoute(from))).toBe(expected);
  });

  it('is false for the first dispatch', () => {
    expect(leavesGame(parseRoute('#/'), null)).toBe(false);
  });
});

describe('settleWithin', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const after = <T>(ms: number, value: T, fail = false) =>
    new Promise<T>((resolve, reject) => setTimeout(() => (fail ? reject(new Error('chunk')) : resolve(value)), ms));

  it.each([
    [119, { ok: true, value: 'screen' }],
    [121, 'late'],
  ])('a load of %i ms against 120 ms gives %o', async (ms, expected) => {
    const outcome = settleWithin(after(ms, 'screen'), 120);
    await vi.advanceTimersByTimeAsync(200);
    expect(await outcome).toEqual(expected);
  });

  it('reports a failure within the time as failed', async () => {
    const outcome = settleWithin(after(10, 'screen', true), 120);
    await vi.advanceTimersByTimeAsync(10);
    expect(await outcome).toMatchObject({ ok: false, error: new Error('chunk') });
  });

  it('leaves no timer behind once settled', async () => {
    await settleWithin(Promise.resolve(1), 120);
    expect(vi.getTimerCount()).toBe(0);
  });
});
