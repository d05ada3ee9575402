// The location hash as the one source of navigation.
import { Emitter } from '../base/emitter';
import { listen } from '../base/dom';
import { toDisposable, type Disposable } from '../base/lifecycle';
import { parseRoute, routeHref, type Route } from './route';

export type RouteListener = (route: Route, previous: Route | null) => unknown;

interface RouteChange {
  route: Route;
  previous: Route | null;
}

const changes = new Emitter<RouteChange>();
let current: Route = { name: 'home' };
let started = false;
let hashListener: Disposable | null = null;

function dispatch(): void {
  const route = parseRoute(location.hash);
  const previous = started ? current : null;
  current = route;
  started = true;
  // Subscribers are told in order and not awaited; the shell guards its own overlapping work.
  changes.fire({ route, previous });
}

export function subscribeRoutes(listener: RouteListener): Disposable {
  return changes.event(({ route, previous }) => void listener(route, previous));
}

export function currentRoute(): Route {
  return current;
}

/** Listens to hash changes and dispatches the route in force once, now. Disposing stops listening. */
export function startRouter(): Disposable {
  if (!hashListener) {
    hashListener = listen(window, 'hashchange', dispatch);
    dispatch();
  }
  return toDisposable(stopRouter);
}

/** Stops following the hash; a later start dispatches the route in force again. */
export function stopRouter(): void {
  hashListener?.dispose();
  hashListener = null;
}

/** Goes to `route`; going to the route in force runs its handling again. */
export function navigate(route: Route): void {
  const target = routeHref(route);
  const hash = location.hash;
  if (hash === target || (route.name === 'home' && (hash === '' || hash === '#'))) dispatch();
  else location.hash = target;
}
