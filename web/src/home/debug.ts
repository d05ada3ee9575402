// The debug global of the home shell: with "shellcheck" in the page query, end-to-end checks and
// people at the console read the shell's state through `__fyxShell`.
import type { PlatformApi } from '../api/http';
import type { PlatformHooks } from '../base/hooks';
import { toDisposable, type Disposable } from '../base/lifecycle';
import { tn } from '../i18n';
import type { PetekController, PetekSurface } from '../petek';
import { setPurchaseAdapter } from '../platform/purchases';
import { routeHref, type Route } from '../router/route';
import type { GameLayer } from './game';

const GLOBAL_NAME = '__fyxShell';

/** The forwarding handle's accessors (the real one is `apiHandle`). */
export interface ApiAccess {
  get(): PlatformApi;
  set(api: PlatformApi): void;
  original(): PlatformApi;
}

export interface DebugParts {
  shell: object;
  petek: PetekController;
  surface: () => PetekSurface | null;
  game: GameLayer;
  route: () => Route;
  view: () => string | null;
  api: ApiAccess;
  /** So a test can add what a platform bridge would (a game handler, for one). */
  hooks: PlatformHooks;
}

export const debugEnabled = (query: string): boolean => query.includes('shellcheck');

/** Puts the debug global on the window; disposing removes it. */
export function installDebug({ shell, petek, surface, game, route, view, api, hooks }: DebugParts): Disposable {
  Reflect.set(globalThis, GLOBAL_NAME, {
    shell,
    petek,
    surface,
    game,
    route,
    href: routeHref,
    view,
    tn,
    api: { get: () => api.get(), set: (next: PlatformApi) => api.set(next), original: () => api.original() },
    hooks,
    // So a test can install what a native platform bridge would.
    purchases: { set: setPurchaseAdapter },
  });
  return toDisposable(() => Reflect.deleteProperty(globalThis, GLOBAL_NAME));
}
