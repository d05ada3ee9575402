// The shell's screen host: answers every route change by showing the honeycomb, a tab screen or
// the game layer. Tab screens arrive from their own modules, with a placeholder when one is slow
// and an error block with a retry when one cannot be had.
import type { PlatformHooks } from '../base/hooks';
import { DisposableStore, type Disposable } from '../base/lifecycle';
import type { PetekController, PetekSurface } from '../petek';
import { createScreen, type Screen, type ScreenFactory, type ShellContext } from '../router/registry';
import type { Route, TabRoute } from '../router/route';
import { elem } from '../ui/elem';
import { releaseLabels } from '../ui/labels';
import { errorState, skeletonList } from '../ui/status';
import type { GameLayer } from './game';
import type { Hint } from './hint';
import type { NavBar } from './nav';
import type { OfflineLayer } from './offline';
import { leavesGame, navHighlight, settle, settleWithin } from './routing';

/** A tab screen whose module arrives within this time shows without a placeholder flash. */
export const PLACEHOLDER_DELAY_MS = 120;

export interface ScreenHostParts {
  root: HTMLElement;
  layer: HTMLElement;
  nav: NavBar;
  game: GameLayer;
  offline: OfflineLayer;
  hint: Hint;
  petek: PetekController;
  surface: () => PetekSurface | null;
  context: ShellContext;
  hooks: PlatformHooks;
  resolveScreen: (id: string) => Promise<ScreenFactory | undefined>;
  /** Shows a connection lost meanwhile; called once a game is left. */
  onConnectivity: () => void;
  /** Gives keyboard focus to the honeycomb's selected cell. */
  focusHoneycomb: () => void;
}

/** Keyboard focus is somewhere nobody put it: on the page itself, or gone with what held it. */
function focusLost(doc: Document): boolean {
  const active = doc.activeElement;
  return !active || active === doc.body || !active.isConnected;
}

export class ScreenHost implements Disposable {
  private screen: Screen | null = null;
  /** Released with the screen layer's content: the placeholder's timer. */
  private placeholder = new DisposableStore();
  /** Taken anew by every route dispatch; work for an older dispatch leaves the page alone. */
  private routeToken = 0;

  constructor(private readonly parts: ScreenHostParts) {}

  async onRoute(route: Route, previous: Route | null): Promise<void> {
    const { root, nav, offline, game, hint, petek } = this.parts;
    const surface = this.parts.surface();
    const token = ++this.routeToken;
    const leaving = leavesGame(route, previous);
    // The highlight belongs to the route in force; it is set again once that route's screen is up.
    nav.setActive(null);
    if (route.name === 'play') {
      root.setAttribute('data-view', 'game');
      offline.hide();
      surface?.stop();
      this.destroyScreen();
      await game.open(route.slug, route.source);
      return;
    }
    if (leaving) {
      await game.close();
      this.parts.hooks.afterGame?.();
      if (token !== this.routeToken) return;
    }
    if (route.name === 'home') {
      root.removeAttribute('data-route');
      this.destroyScreen();
      root.setAttribute('data-view', 'home');
      surface?.start();
      surface?.refresh();
      if (leaving) petek.resortNow();
      hint.sync();
      // Coming back from a tab or a game, the player continues at the cell they left.
      if (previous) this.parts.focusHoneycomb();
    } else {
      root.setAttribute('data-route', route.id);
      surface?.stop();
      root.setAttribute('data-view', 'tab');
      this.destroyScreen();
      // Held by the layer until the screen is up, so it is not dropped to the page meanwhile.
      this.parts.layer.focus({ preventScroll: true });
      await this.mountScreen(route, token);
      if (token === this.routeToken) nav.setActive(navHighlight(route));
    }
    // A connection lost while playing shows once the game is left.
    if (leaving) this.parts.onConnectivity();
  }

  async mountScreen(route: TabRoute, token: number): Promise<void> {
    const resolving = this.parts.resolveScreen(route.id);
    let outcome = await settleWithin(resolving, PLACEHOLDER_DELAY_MS);
    if (outcome === 'late') {
      if (token === this.routeToken) this.showPlaceholder();
      outcome = await settle(resolving);
    }
    if (token !== this.routeToken) return;
    const factory = outcome.ok ? outcome.value : undefined;
    if (factory) {
      try {
        const screen = createScreen(factory, this.parts.context, route);
        this.screen = screen;
        this.fill(screen.el);
        this.parts.layer.scrollTop = 0;
        this.focusScreen(screen.el);
        return;
      } catch (error) {
        console.error('[screen] load failed', route.id, error);
      }
    }
    const retry = () => {
      this.showPlaceholder();
      void this.mountScreen(route, token);
    };
    // Shown as a fetch failure: a screen that cannot be had is almost always a lost connection.
    this.fill(elem('div', { class: 'tab-body' }, errorState(retry, new TypeError('Failed to fetch'))));
  }

  destroyScreen(): void {
    this.screen?.destroy?.();
    this.screen = null;
    this.fill(null);
  }

  /** Destroys the screen; answers still on their way for an older route are dropped. */
  dispose(): void {
    this.routeToken++;
    this.destroyScreen();
  }

  /** Moves focus to the screen's heading, unless the player has taken it elsewhere meanwhile. */
  private focusScreen(el: HTMLElement): void {
    const { layer } = this.parts;
    const active = layer.ownerDocument.activeElement;
    if (!focusLost(layer.ownerDocument) && !layer.contains(active)) return;
    const heading = el.querySelector<HTMLElement>('h1, h2');
    if (!heading) {
      layer.focus({ preventScroll: true });
      return;
    }
    if (!heading.hasAttribute('tabindex')) heading.tabIndex = -1;
    heading.focus({ preventScroll: true });
  }

  private showPlaceholder(): void {
    this.fill(elem('div', { class: 'tab-body' }, skeletonList(3, 'row', this.placeholder)));
  }

  /** Replaces the layer's content, releasing the labels and timers of what was there. */
  private fill(content: HTMLElement | null): void {
    this.placeholder.dispose();
    this.placeholder = new DisposableStore();
    const { layer } = this.parts;
    releaseLabels(layer);
    if (content) layer.replaceChildren(content);
    else layer.replaceChildren();
  }
}
