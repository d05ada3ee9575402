// Screen factories by tab id, each loaded from its own module on first use.
import type { Route, TabId, TabRoute } from './route';

export interface Screen {
  el: HTMLElement;
  destroy?: () => void;
}

/** What every screen is handed. `api` and `petek` are the active API and the honeycomb controller. */
export interface ScreenContext {
  api: unknown;
  petek: unknown;
  navigate: (route: Route) => void;
  toast: { achievement: (title: string, sub?: string, trailing?: string) => void };
  openGame: (slug: string, source?: string) => void;
  refreshWallet: () => Promise<void>;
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

/** Downloads the listed screens' modules at idle time; the registry itself is left as it is. */
export function prefetchScreens(ids: readonly TabId[] = ['discover', 'hero', 'result']): void {
  const run = () => {
    for (const id of ids) loaders.get(id)?.().catch(() => {});
  };
  if (typeof globalThis.requestIdleCallback === 'function') requestIdleCallback(run, { timeout: 4000 });
  else setTimeout(run, 2500);
}
