// Screen factories by tab id, each loaded from its own module on first use.
import { timeout } from '../base/clock';
import { DisposableStore, toDisposable, type Disposable } from '../base/lifecycle';
import type { PlatformApi } from '../api/http';
import type { PetekController } from '../petek/controller';
import { releaseLabels } from '../ui/labels';
import type { Route, TabId, TabRoute } from './route';

export interface Screen {
  el: HTMLElement;
  destroy?: () => void;
}

/** What the home shell shares with every screen: the active API and the honeycomb controller among others. */
export interface ShellContext {
  api: PlatformApi;
  petek: PetekController;
  navigate: (route: Route) => void;
  toast: { achievement: (title: string, sub?: string, trailing?: string) => void };
  openGame: (slug: string, source?: string) => void;
  refreshWallet: () => Promise<void>;
}

/**
 * What every screen is handed: the shell's context and a store of its own. Timers, listeners,
 * observers and polls added to `disposables` are released when the screen is destroyed.
 */
export interface ScreenContext extends ShellContext {
  disposables: DisposableStore;
  /** False once the screen is destroyed: answers that arrive later draw nothing. */
  isAlive: () => boolean;
}

export type ScreenFactory = (ctx: ScreenContext, route: TabRoute) => Screen;
export type ScreenLoader = () => Promise<ScreenFactory>;

const ready = new Map<string, ScreenFactory>();
const loaders = new Map<string, ScreenLoader>();

export function registerScreen(id: TabId, factory: ScreenFactory): void {
  ready.set(id, factory);
}

/** A loader takes precedence over a ready factory of the same id until it succeeds. */
export function registerScreenLoader(id: TabId, loader: ScreenLoader): void {
  loaders.set(id, loader);
}

export async function resolveScreen(id: string): Promise<ScreenFactory | undefined> {
  const loader = loaders.get(id);
  if (!loader) return ready.get(id);
  try {
    const factory = await loader();
    ready.set(id, factory);
    if (loaders.get(id) === loader) loaders.delete(id);
    return factory;
  } catch (error) {
    // The loader stays registered, so the next visit loads again.
    console.error('[screen] chunk failed', id, error);
    throw error;
  }
}

/**
 * Builds a screen with a store of its own; the screen's `destroy` runs the screen's own and then
 * releases everything in the store and the screen's live labels, so work a screen left running
 * cannot outlive it.
 */
export function createScreen(factory: ScreenFactory, shared: ShellContext, route: TabRoute): Screen & { destroy: () => void } {
  const disposables = new DisposableStore();
  let screen: Screen;
  try {
    screen = factory({ ...shared, disposables, isAlive: () => !disposables.isDisposed }, route);
  } catch (error) {
    disposables.dispose();
    throw error;
  }
  return {
    el: screen.el,
    destroy: () => {
      try {
        screen.destroy?.();
      } finally {
        disposables.dispose();
        releaseLabels(screen.el);
      }
    },
  };
}

/** Downloads the listed screens' modules at idle time; the registry itself is left as it is. Disposing cancels a prefetch not yet run. */
export function prefetchScreens(ids: readonly TabId[] = ['discover', 'hero', 'result']): Disposable {
  const run = () => {
    for (const id of ids) loaders.get(id)?.().catch(() => {});
  };
  if (typeof globalThis.requestIdleCallback === 'function') {
    const handle = requestIdleCallback(run, { timeout: 4000 });
    return toDisposable(() => cancelIdleCallback(handle));
  }
  return timeout(run, 2500);
}
