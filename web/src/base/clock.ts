import { toDisposable, type Disposable } from './lifecycle';

/** Time and timers, injectable so timing rules can be tested with a fake clock. */
export interface Clock {
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
  setInterval(fn: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
}

export const systemClock: Clock = {
  now: () => Date.now(),
  setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
  setInterval: (fn, ms) => globalThis.setInterval(fn, ms),
  clearInterval: (handle) => globalThis.clearInterval(handle as ReturnType<typeof setInterval>),
};

/** Runs `fn` once after `ms`; disposing first cancels it. */
export function timeout(fn: () => void, ms: number, clock: Clock = systemClock): Disposable {
  const handle = clock.setTimeout(fn, ms);
  return toDisposable(() => clock.clearTimeout(handle));
}

/** Runs `fn` every `ms` until disposed. */
export function interval(fn: () => void, ms: number, clock: Clock = systemClock): Disposable {
  const handle = clock.setInterval(fn, ms);
  return toDisposable(() => clock.clearInterval(handle));
}

/**
 * Settles with the promise, or with `fallback` once `ms` have passed, whichever comes first.
 * A rejection is passed on; the timer is cleared as soon as the promise settles.
 */
export function raceTimeout<T, F>(
  promise: PromiseLike<T>,
  ms: number,
  fallback: F,
  clock: Clock = systemClock,
): Promise<T | F> {
  return new Promise<T | F>((resolve, reject) => {
    const timer = timeout(() => resolve(fallback), ms, clock);
    promise.then(
      (value) => {
        timer.dispose();
        resolve(value);
      },
      (error: unknown) => {
        timer.dispose();
        reject(error);
      },
    );
  });
}

/** A named point on the page's performance timeline, for benchmarks and diagnostics. */
export function mark(name: string): void {
  try {
    performance.mark(name);
  } catch {
    // marks are diagnostics only
  }
}
