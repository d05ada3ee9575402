import { raceTimeout } from '../base/clock';

/**
 * Races a native call against a timer: the call's value, or the fallback when
 * the call rejects, throws or outlasts `ms`. Native sides may hang or fail, and
 * start-up must go on regardless.
 */
export function withTimeout<T, F>(call: () => T | PromiseLike<T>, fallback: F, ms = 15000): Promise<Awaited<T> | F> {
  // Started in a fresh microtask so that a synchronous throw becomes a rejection.
  // A promise's value is never itself a thenable, so the awaited type is what arrives.
  const attempt = (Promise.resolve().then(call) as Promise<Awaited<T>>)
    .catch((err: unknown) => {
      console.warn('[native]', err);
      return fallback;
    });
  return raceTimeout(attempt, ms, fallback);
}
