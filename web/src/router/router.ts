// The location hash as the one source of navigation.
import { parseRoute, routeHref, type Route } from './route';

export type RouteListener = (route: Route, previous: Route | null) => unknown;

let listeners: { listener: RouteListener }[] = [];
let current: Route = { name: 'home' };
let started = false;
let listening = false;

function dispatch(): void {
  const route = parseRoute(location.hash);
  const previous = started ? current : null;
  current = route;
  started = true;
  // Subscribers are told in order and not awaited; the shell guards its own overlapping work.
  for (const entry of [...listeners]) void entry.listener(route, previous);
}

export function subscribeRoutes(listener: RouteListener): () => void {
  const entry = { listener };
  listeners.push(entry);
  return () => {
    listeners = listeners.filter((other) => other !== entry);
  };
}

export function currentRoute(): Route {
  return current;
}

/** Listens to hash changes and dispatches the route in force once, now. */
export function startRouter(): void {
  if (listening) return;
  listening = true;
  window.addEventListener('hashchange', dispatch);
  dispatch();
}

/** Goes to `route`; going to the route in force runs its handling again. */
export function navigate(route: Route): void {
  const target = routeHref(route);
  const hash = location.hash;
  if (hash === target || (route.name === 'home' && (hash === '' || hash === '#'))) dispatch();
  else location.hash = target;
}
