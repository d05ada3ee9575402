import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { interval, raceTimeout, timeout } from '../../src/base/clock';
import { deferred } from '../support/doubles';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('timeout and interval', () => {
  it('run on time until disposed', () => {
    const once = vi.fn();
    const every = vi.fn();
    timeout(once, 100);
    const poll = interval(every, 100);
    vi.advanceTimersByTime(250);
    expect(once).toHaveBeenCalledOnce();
    expect(every).toHaveBeenCalledTimes(2);
    poll.dispose();
    vi.advanceTimersByTime(1000);
    expect(every).toHaveBeenCalledTimes(2);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('a timeout disposed first never runs', () => {
    const once = vi.fn();
    timeout(once, 100).dispose();
    vi.advanceTimersByTime(200);
    expect(once).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('raceTimeout', () => {
  it.each<[string, (answer: ReturnType<typeof deferred<string>>) => void, number, string]>([
    ['the promise settling first wins', (answer) => answer.resolve('value'), 50, 'value'],
    ['the fallback wins once the time is over', (answer) => answer.resolve('too late'), 150, 'fallback'],
  ])('%s', async (_name, settle, settleAt, expected) => {
    const answer = deferred<string>();
    const raced = raceTimeout(answer.promise, 100, 'fallback');
    setTimeout(() => settle(answer), settleAt);
    await vi.advanceTimersByTimeAsync(200);
    await expect(raced).resolves.toBe(expected);
  });

  it('passes a rejection on and clears its timer', async () => {
    const answer = deferred<string>();
    const raced = raceTimeout(answer.promise, 100, 'fallback');
    const failure = new Error('down');
    answer.reject(failure);
    await expect(raced).rejects.toBe(failure);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('clears its timer as soon as the promise settles', async () => {
    const raced = raceTimeout(Promise.resolve(1), 100, 0);
    await expect(raced).resolves.toBe(1);
    expect(vi.getTimerCount()).toBe(0);
  });
});
