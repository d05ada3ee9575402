// The home shell: the one long-lived object of the client's main path. It assembles the page's
// layers and runs the boot in order; route handling, boot reads and reconnecting, the invite flow
// and the debug global are parts of their own that it wires together.
import { activeApi, apiHandle } from '../api/select';
import { mark } from '../base/clock';
import { platformHooks, type PlatformHooks } from '../base/hooks';
import { listen } from '../base/dom';
import { DisposableStore, toDisposable, type Disposable } from '../base/lifecycle';
import { safeStorage, type KeyStore } from '../base/storage';
import type { GameCard } from '../contract';
import { t } from '../i18n';
import { PetekController, type CellContent, type PetekSurface, mountSurface } from '../petek';
import { prefetchScreens, resolveScreen, type ScreenFactory, type ShellContext } from '../router/registry';
import type { Route, TabRoute } from '../router/route';
import { currentRoute, navigate, startRouter, subscribeRoutes, type RouteListener } from '../router/router';
import { elem } from '../ui/elem';
import { liveAttr, releaseLabels } from '../ui/labels';
import { flushLazyImages } from '../ui/lazy';
import { onThemeChange } from '../ui/theme';
import { Connection, orFalse } from './connection';
import { debugEnabled, installDebug, type ApiAccess } from './debug';
import { createGameLayer, type GameLayer, type GameLayerOptions } from './game';
import { createHint, type Hint } from './hint';
import { InviteFlow } from './inviteFlow';
import { createNavBar, type NavBar } from './nav';
import { createOfflineLayer, type OfflineLayer } from './offline';
import { createQuestBar, type QuestBar } from './quests';
import { ScreenHost } from './screenHost';
import type { ShellApi } from './shellApi';
import { createSkipLink } from './skip';
import { createSplash } from './splash';
import { createToastHost, type ToastHost } from './toasts';
import { createTopBar, type TopBar } from './topbar';

export { PLACEHOLDER_DELAY_MS } from './screenHost';
export type { ShellApi } from './shellApi';
export type { ApiAccess } from './debug';

export interface ShellRouter {
  subscribe(listener: RouteListener): Disposable;
  /** Starts dispatching routes; disposing stops it. */
  start(): Disposable;
  navigate(route: Route): void;
  current(): Route;
}

export interface StartupRewards {
  runStartupRewards(ctx: ShellContext): unknown;
}

export interface HomeShellOptions {
  api?: ShellApi;
  apiAccess?: ApiAccess;
  router?: ShellRouter;
  store?: KeyStore;
  hooks?: PlatformHooks;
  mountSurface?: typeof mountSurface;
  resolveScreen?: (id: string) => Promise<ScreenFactory | undefined>;
  createGame?: (options: GameLayerOptions) => GameLayer;
  loadView3d?: () => Promise<Readonly<Record<string, unknown>>>;
  /** The start-up rewards module; none until it is part of the build. */
  loadStartupRewards?: () => Promise<StartupRewards>;
  flushImages?: () => Promise<void>;
  prefetchScreens?: () => Disposable;
  /** The page query; "shellcheck" in it switches the debug mode on. */
  query?: string;
}

const realRouter: ShellRouter = { subscribe: subscribeRoutes, start: startRouter, navigate, current: currentRoute };

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

function reducedMotionQuery(): boolean {
  try {
    return globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
  } catch {
    return false;
  }
}

export class HomeShell implements Disposable {
  readonly root: HTMLElement;
  readonly petek: PetekController;
  readonly host: HTMLDivElement;
  readonly screenLayer: HTMLDivElement;
  readonly offline: OfflineLayer;
  /** The context every screen is handed (each screen adds a store of its own). */
  readonly ctx: ShellContext;

  private surface: PetekSurface | null = null;
  private knownCards: GameCard[] = [];
  private readonly topbar: TopBar;
  private readonly quests: QuestBar;
  private readonly nav: NavBar;
  private readonly toasts: ToastHost;
  private readonly hint: Hint;
  private readonly game: GameLayer;
  private readonly screens: ScreenHost;
  private readonly connection: Connection;
  private readonly invites: InviteFlow;
  private readonly reducedMotion: boolean;
  private readonly api: ShellApi;
  private readonly router: ShellRouter;
  private readonly options: HomeShellOptions;
  /** Everything the shell holds: released together by `destroy`, refused (released at once) after it. */
  private readonly disposables = new DisposableStore();

  constructor(root: HTMLElement, options: HomeShellOptions = {}) {
    this.root = root;
    this.options = options;
    this.api = options.api ?? activeApi;
    this.router = options.router ?? realRouter;
    const store = options.store ?? safeStorage;
    const hooks = options.hooks ?? platformHooks;
    this.reducedMotion = reducedMotionQuery();
    this.petek = new PetekController(this.api, { store });
    this.host = liveAttr(elem('div', { class: 'petek-host', tabindex: '0', role: 'group', 'data-testid': 'petek' }), 'aria-label', 'petek.label');
    this.screenLayer = elem('div', { class: 'layer screen-layer', tabindex: '-1', 'data-testid': 'screens' });
    this.topbar = createTopBar();
    this.quests = createQuestBar();
    this.nav = createNavBar();
    this.toasts = createToastHost();
    this.hint = createHint(store);
    const go = (route: Route) => this.router.navigate(route);
    this.offline = createOfflineLayer({ downloadedGames: () => hooks.downloadedGames, navigate: go });
    this.connection = new Connection({
      api: this.api,
      petek: this.petek,
      topbar: this.topbar,
      quests: this.quests,
      offline: this.offline,
      currentRoute: () => this.router.current(),
      onPetekReloaded: () => {
        this.knownCards = this.petek.pool;
        this.surface?.refresh();
      },
    });
    this.ctx = {
      api: activeApi,
      petek: this.petek,
      navigate: go,
      toast: { achievement: (title, sub, trailing) => this.toasts.achievement(title, sub, trailing) },
      openGame: (slug, source = 'discover') => go({ name: 'play', slug, source }),
      refreshWallet: () => this.connection.refreshWallet(),
    };
    this.game = (options.createGame ?? createGameLayer)({
      api: activeApi,
      cardFor: (slug) => this.cardFor(slug),
      onExit: () => go({ name: 'home' }),
      onPlay: (slug) => this.petek.recordPlay(slug),
    });
    this.screens = new ScreenHost({
      root,
      layer: this.screenLayer,
      nav: this.nav,
      game: this.game,
      offline: this.offline,
      hint: this.hint,
      petek: this.petek,
      surface: () => this.surface,
      context: this.ctx,
      hooks,
      resolveScreen: options.resolveScreen ?? resolveScreen,
      onConnectivity: () => this.onConnectivity(),
      focusHoneycomb: () => this.host.focus({ preventScroll: true }),
    });
    this.invites = new InviteFlow({ api: this.api, store, onRedeemed: () => this.inviteRedeemed() });
    // Released newest first: the screen and the surface go before the widgets they sit among.
    for (const part of [this.topbar, this.quests, this.nav, this.toasts, this.hint, this.game, this.offline]) {
      this.disposables.add(part);
    }
    this.disposables.add(this.screens);
  }

  /** The game cards known to the shell: the honeycomb's pool, or the catalogue once it was read for a play route. */
  get cards(): readonly GameCard[] {
    return this.knownCards;
  }

  // One loader for the early preload and the surface, so both share the module's one request.
  private readonly loadView3d = (): Promise<Readonly<Record<string, unknown>>> =>
    this.options.loadView3d?.() ?? import('../view3d/view3d');

  async boot(): Promise<void> {
    const { options, root, disposables } = this;
    mark('fyx:boot');
    this.invites.capture();
    void this.loadView3d().catch(() => undefined);
    const rewards = options.loadStartupRewards?.();
    // Its failure is reported when it is used; until then it must not count as unhandled.
    rewards?.catch(() => undefined);

    root.setAttribute('data-view', 'home');
    root.classList.add('home-root');
    const petekLayer = elem(
      'div',
      { class: 'layer petek-layer' },
      this.host,
      elem('div', { class: 'petek-glow', 'aria-hidden': 'true' }),
      this.hint.el,
      this.topbar.el,
      this.quests.el,
    );
    root.append(petekLayer, this.screenLayer, this.game.el, this.nav.el, this.toasts.el, this.offline.el);
    const skip = createSkipLink(root, { screens: this.screenLayer, petek: this.host });
    root.prepend(skip);
    disposables.add(
      toDisposable(() => {
        releaseLabels(skip);
        releaseLabels(this.host);
      }),
    );

    const splash = createSplash(this.reducedMotion);
    root.append(splash.el);

    this.wire();

    if (this.api.bootstrap) {
      try {
        await this.api.bootstrap();
      } catch (error) {
        console.error('[bootstrap] failed, reading one by one', error);
      }
    }
    const invite = this.invites.redeem();
    const [, , daily, events] = await Promise.all([
      this.connection.loadWallet(),
      this.connection.loadPetek(),
      orFalse(() => this.api.dailyClaimable()),
      orFalse(() => this.api.eventActive()),
    ]);
    if (disposables.isDisposed) return;
    this.quests.setDailyReady(daily);
    this.quests.setEvents(events);
    this.knownCards = this.petek.pool;
    mark('fyx:data');

    const surface = await (options.mountSurface ?? mountSurface)(
      this.host,
      this.petek,
      {
        onFocus: (slot, content) => this.onFocus(slot, content),
        onActivate: (_slot, game) => this.router.navigate({ name: 'play', slug: game.slug, source: 'petek' }),
        onRevealed: (game) => this.toasts.achievement(t('petek.revealed', { name: game.title })),
      },
      { loadView: this.loadView3d, reducedMotion: this.reducedMotion, debug: this.debugEnabled() },
    );
    disposables.add(
      toDisposable(() => {
        surface.dispose();
        this.surface = null;
      }),
    );
    if (disposables.isDisposed) return;
    this.surface = surface;
    mark('fyx:surface');
    const images = (options.flushImages ?? flushLazyImages)();

    surface.focusOn(0, true);
    this.hint.start();
    disposables.add(listen(this.host, 'pointerdown', () => this.dismissHint(), { once: true }));

    disposables.add(this.router.subscribe((route, previous) => this.onRoute(route, previous)));
    disposables.add(this.router.start());
    // Reads that failed a moment ago are not tried again at once; the connection's return does that.
    this.connection.showConnectivity();

    await nextFrame();
    await nextFrame();
    await images;
    await splash.finish();
    if (disposables.isDisposed) return;

    if (await invite) this.inviteRedeemed();
    if (this.debugEnabled()) this.installDebug();
    if (rewards && this.router.current().name !== 'play') void this.runStartupRewards(rewards);
    disposables.add((options.prefetchScreens ?? prefetchScreens)());
  }

  onRoute(route: Route, previous: Route | null): Promise<void> {
    return this.screens.onRoute(route, previous);
  }

  mountScreen(route: TabRoute, token: number): Promise<void> {
    return this.screens.mountScreen(route, token);
  }

  destroyScreen(): void {
    this.screens.destroyScreen();
  }

  onFocus(_slot: number, content: CellContent): void {
    this.nav.setPlayEnabled(content.kind === 'game' || content.candidate !== null);
    const description = content.kind === 'game' ? t('petek.focused', { name: content.game.title }) : t('petek.mystery');
    this.host.setAttribute('aria-description', description);
  }

  playFocused(): void {
    const surface = this.surface;
    if (!surface) return;
    const game = surface.focusedGame();
    if (game) this.router.navigate({ name: 'play', slug: game.slug, source: 'petek' });
    else surface.revealFocused();
  }

  dismissHint(): void {
    this.hint.dismiss();
  }

  syncHint(): void {
    this.hint.sync();
  }

  loadWallet(): Promise<boolean> {
    return this.connection.loadWallet();
  }

  onConnectivity(): void {
    this.connection.onConnectivity();
  }

  retryOnline(): Promise<void> {
    return this.connection.retryOnline();
  }

  debugEnabled(): boolean {
    return debugEnabled(this.options.query ?? globalThis.location?.search ?? '');
  }

  installDebug(): void {
    this.disposables.add(
      installDebug({
        shell: this,
        petek: this.petek,
        surface: () => this.surface,
        game: this.game,
        route: () => this.router.current(),
        view: () => this.root.getAttribute('data-view'),
        api: this.options.apiAccess ?? apiHandle,
        hooks: this.options.hooks ?? platformHooks,
      }),
    );
  }

  /** Releases every listener, timer and subscription the shell holds, also while it is still booting. */
  destroy(): void {
    this.disposables.dispose();
  }

  dispose(): void {
    this.destroy();
  }

  private wire(): void {
    const { disposables } = this;
    this.nav.onPlay(() => this.playFocused());
    this.offline.onRetry(() => void this.retryOnline());
    disposables.add(listen(window, 'fyx:wallet-stale', () => void this.connection.refreshWallet()));
    disposables.add(listen(window, 'offline', () => this.onConnectivity()));
    disposables.add(listen(window, 'online', () => this.onConnectivity()));
    disposables.add(this.invites.follow());
    disposables.add(onThemeChange(() => this.surface?.setTheme()));
  }

  private inviteRedeemed(): void {
    this.toasts.achievement(t('invite.redeemed'));
  }

  private async cardFor(slug: string): Promise<GameCard | null> {
    const known = this.knownCards.find((card) => card.slug === slug);
    if (known) return known;
    try {
      this.knownCards = await this.api.games();
    } catch {
      return null;
    }
    return this.knownCards.find((card) => card.slug === slug) ?? null;
  }

  private async runStartupRewards(module: Promise<StartupRewards>): Promise<void> {
    try {
      await (await module).runStartupRewards(this.ctx);
    } catch (error) {
      console.error('[rewards]', error);
    }
  }
}
