// Route rules of the home shell, apart from the page.
import { raceTimeout } from '../base/clock';
import type { Route } from '../router/route';

export type NavTab = 'discover' | 'hero';

/** The bottom-navigation button lit for a route. */
export function navHighlight(route: Route): NavTab | null {
  if (route.name !== 'tab') return null;
  switch (route.id) {
    case 'discover':
      return 'discover';
    case 'hero':
    case 'messages':
    case 'notifications':
    case 'user':
      return 'hero';
    default:
      return null;
  }
}

export function leavesGame(route: Route, previous: Route | null): boolean {
  return previous?.name === 'play' && route.name !== 'play';
}

export type Settled<T> = { ok: true; value: T } | { ok: false; error: unknown };

export function settle<T>(promise: Promise<T>): Promise<Settled<T>> {
  return promise.then(
    (value) => ({ ok: true, value }),
    (error: unknown) => ({ ok: false, error }),
  );
}

/** The outcome of `promise`, or "late" when it has not settled within `ms`. */
export function settleWithin<T>(promise: Promise<T>, ms: number): Promise<Settled<T> | 'late'> {
  return raceTimeout(settle(promise), ms, 'late' as const);
}
