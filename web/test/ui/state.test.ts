import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Me } from '../../src/contract';
import { clearMe, compactNumber, getMe, localDateString, setMe, setMeSource } from '../../src/ui/state';

const record = (handle: string) => ({ id: `u-${handle}`, handle }) as Me;

// A `me` source whose answers the test releases one by one.
function manualSource() {
  const answers: { resolve: (me: Me) => void; reject: (error: unknown) => void }[] = [];
  const me = vi.fn(
    () =>
      new Promise<Me>((resolve, reject) => {
        answers.push({ resolve, reject });
      }),
  );
  setMeSource({ me });
  return { me, answers };
}

beforeEach(() => clearMe());

describe('getMe', () => {
  it('shares one request among concurrent callers and then serves the cache', async () => {
    const { me, answers } = manualSource();
    const first = getMe();
    const second = getMe();
    const forced = getMe(true);
    expect(me).toHaveBeenCalledOnce();
    answers[0]!.resolve(record('ada'));
    expect(await Promise.all([first, second, forced])).toEqual([record('ada'), record('ada'), record('ada')]);
    expect(await getMe()).toEqual(record('ada'));
    expect(me).toHaveBeenCalledOnce();
  });

  it('asks again when forced after the request settled, and after a failure', async () => {
    const { me, answers } = manualSource();
    const failed = getMe();
    answers[0]!.reject(new Error('offline'));
    await expect(failed).rejects.toThrow('offline');
    const retried = getMe();
    answers[1]!.resolve(record('ada'));
    await retried;
    const forced = getMe(true);
    answers[2]!.resolve(record('ada2'));
    expect(await forced).toEqual(record('ada2'));
    expect(me).toHaveBeenCalledTimes(3);
  });

  it.each([
    ['clearMe', () => clearMe(), undefined],
    ['setMe', () => setMe(record('new')), record('new')],
  ])('a request that settles after %s does not refill the cache', async (_, replace, cachedAfter) => {
    const { me, answers } = manualSource();
    const late = getMe();
    replace();
    answers[0]!.resolve(record('old'));
    expect(await late).toEqual(record('old'));
    const next = getMe();
    if (cachedAfter) {
      expect(await next).toEqual(cachedAfter);
      expect(me).toHaveBeenCalledOnce();
    } else {
      expect(me).toHaveBeenCalledTimes(2);
      answers[1]!.resolve(record('fresh'));
      expect(await next).toEqual(record('fresh'));
    }
  });
});

describe('compactNumber and localDateString', () => {
  it.each([
    [1234, 'en', '1.2K'],
    [999, 'en', '999'],
    [1_500_000, 'en', '1.5M'],
    [1234, 'not a locale!', '1234'],
  ])('compactNumber(%d, %s) is %s', (n, locale, expected) => {
    expect(compactNumber(n, locale)).toBe(expected);
  });

  it('pads the local calendar date', () => {
    expect(localDateString(new Date(2024, 0, 5, 23, 59))).toBe('2024-01-05');
  });
});
