// The home shell: the one long-lived object of the client's main path. It owns the page's layers,
// answers every route change, keeps the wallet and the daily dot current and hands each screen
// the same context.
import type { PlatformApi } from '../api/http';
import { activeApi, apiHandle } from '../api/select';
import { safeStorage, type KeyStore } from '../base/storage';
import type { GameCard } from '../contract';
import { t, tn } from '../i18n';
import { platformHooks, type PlatformHooks } from '../base/hooks';
import { PetekController, type CellContent, type PetekSurface, mountSurface } from '../petek';
import { prefetchScreens, resolveScreen, type Screen, type ScreenContext, type ScreenFactory } from '../router/registry';
import { routeHref, type Route, type TabRoute } from '../router/route';
import { currentRoute, navigate, startRouter, subscribeRoutes, type RouteListener } from '../router/router';
import { elem } from '../ui/elem';
import { liveAttr, releaseLabels } from '../ui/labels';
import { flushLazyImages } from '../ui/lazy';
import { errorState, skeletonList } from '../ui/status';
import { onThemeChange } from '../ui/theme';
import { createGameLayer, type GameLayer, type GameLayerOptions } from './game';
import { createHint, type Hint } from './hint';
import { parseInviteHash, redeemStoredInvite } from './invite';
import { createNavBar, type NavBar } from './nav';
import { createOfflineLayer, type OfflineLayer } from './offline';
import { createQuestBar, type QuestBar } from './quests';
import { leavesGame, navHighlight, settle, settleWithin } from './routing';
import { createSkipLink } from './skip';
import { createSplash } from './splash';
import { createToastHost, type ToastHost } from './toasts';
import { createTopBar, type TopBar } from './topbar';

/** A tab screen whose module arrives within this time shows without a placeholder flash. */
export const PLACEHOLDER_DELAY_MS = 120;

/** The Platform API operations the shell itself calls. */
export type ShellApi = Pick<
  PlatformApi,
  'wallet' | 'petek' | 'games' | 'putPetek' | 'resetPetek' | 'dailyClaimable' | 'eventActive' | 'ping' | 'redeemInvite'
> & { bootstrap?: () => Promise<void> };

export interface ShellRouter {
  subscribe(listener: RouteListener): () => void;
  start(): void;
  navigate(route: Route): void;
  current(): Route;
}

export interface StartupRewards {
  runStartupRewards(ctx: ScreenContext): unknown;
}

export interface ApiAccess {
  get(): unknown;
  set(api: PlatformApi): void;
  original(): unknown;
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
  loadView3d?: () => Promise<unknown>;
  /** The start-up rewards module; none until it is part of the build. */
  loadStartupRewards?: () => Promise<StartupRewards>;
  flushImages?: () => Promise<void>;
  prefetchScreens?: () => void;
  /** The page query; "shellcheck" in it switches the debug mode on. */
  query?: string;
}

type Reloadable = 'wallet' | 'petek';

const realRouter: ShellRouter = { subscribe: subscribeRoutes, start: startRouter, navigate, current: currentRoute };

function mark(name: string): void {
  try {
    performance.mark(name);
  } catch {
    // marks are diagnostics only
  }
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

const orFalse = (read: () => Promise<boolean>): Promise<boolean> => read().catch(() => false);

function reducedMotionQuery(): boolean {
  try {
    return globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
  } catch {
    return false;
  }
}

export class HomeShell {
  readonly root: HTMLElement;
  readonly petek: PetekController;
  surface: PetekSurface | null = null;
  readonly host: HTMLDivElement;
  readonly screenLayer: HTMLDivElement;
  readonly topbar: TopBar;
  readonly quests: QuestBar;
  readonly nav: NavBar;
  readonly toasts: ToastHost;
  readonly hint: Hint;
  readonly game: GameLayer;
  readonly offline: OfflineLayer;
  screen: Screen | null = null;
  /** Taken anew by every route dispatch; work for an older dispatch leaves the page alone. */
  routeToken = 0;
  cards: GameCard[] = [];
  readonly ctx: ScreenContext;
  readonly reducedMotion: boolean;

  private readonly api: ShellApi;
  private readonly router: ShellRouter;
  private readonly store: KeyStore;
  private readonly options: HomeShellOptions;
  /** Boot reads that failed, reloaded when the connection comes back. */
  private readonly failed = new Set<Reloadable>();
  private readonly releases: (() => void)[] = [];
  private redemption: Promise<boolean> = Promise.resolve(false);

  constructor(root: HTMLElement, options: HomeShellOptions = {}) {
    this.root = root;
    this.options = options;
    this.api = options.api ?? activeApi;
    this.router = options.router ?? realRouter;
    this.store = options.store ?? safeStorage;
    this.reducedMotion = reducedMotionQuery();
    this.petek = new PetekController(this.api, { store: this.store });
    this.host = liveAttr(elem('div', { class: 'petek-host', tabindex: '0', role: 'group', 'data-testid': 'petek' }), 'aria-label', 'petek.label');
    this.screenLayer = elem('div', { class: 'layer screen-layer', tabindex: '-1', 'data-testid': 'screens' });
    this.topbar = createTopBar();
    this.quests = createQuestBar();
    this.nav = createNavBar();
    this.toasts = createToastHost();
    this.hint = createHint(this.store);
    const go = (route: Route) => this.router.navigate(route);
    this.ctx = {
      api: this.api,
      petek: this.petek,
      navigate: go,
      toast: { achievement: (title, sub, trailing) => this.toasts.achievement(title, sub, trailing) },
      openGame: (slug, source = 'discover') => go({ name: 'play', slug, source }),
      refreshWallet: () => this.refreshWallet(),
    };
    this.game = (options.createGame ?? createGameLayer)({
      api: activeApi,
      cardFor: (slug) => this.cardFor(slug),
      onExit: () => go({ name: 'home' }),
      onPlay: (slug) => this.petek.recordPlay(slug),
    });
    this.offline = createOfflineLayer({
      downloadedGames: () => (options.hooks ?? platformHooks).downloadedGames,
      navigate: go,
    });
  }

  async boot(): Promise<void> {
    const { options, root } = this;
    mark('fyx:boot');
    this.captureInvite();
    void (options.loadView3d?.() ?? import('../view3d/view3d')).catch(() => undefined);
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
    this.releases.push(() => {
      releaseLabels(skip);
      releaseLabels(this.host);
    });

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
    const invite = this.queueRedemption();
    const [, , daily, events] = await Promise.all([
      this.loadWallet(),
      this.loadPetek(),
      orFalse(() => this.api.dailyClaimable()),
      orFalse(() => this.api.eventActive()),
    ]);
    this.quests.setDailyReady(daily);
    this.quests.setEvents(events);
    this.cards = this.petek.pool;
    mark('fyx:data');

    this.surface = await (options.mountSurface ?? mountSurface)(
      this.host,
      this.petek,
      {
        onFocus: (slot, content) => this.onFocus(slot, content),
        onActivate: (_slot, game) => this.router.navigate({ name: 'play', slug: game.slug, source: 'petek' }),
        onRevealed: (game) => this.toasts.achievement(t('petek.revealed', { name: game.title })),
      },
      { reducedMotion: this.reducedMotion, debug: this.debugEnabled() },
    );
    mark('fyx:surface');
    const images = (options.flushImages ?? flushLazyImages)();

    this.surface.focusOn(0, true);
    this.hint.start();
    this.listen(this.host, 'pointerdown', () => this.dismissHint(), { once: true });

    this.releases.push(this.router.subscribe((route, previous) => this.onRoute(route, previous)));
    this.router.start();
    this.onConnectivity();

    await nextFrame();
    await nextFrame();
    await images;
    await splash.finish();

    if (await invite) this.inviteRedeemed();
    if (this.debugEnabled()) this.installDebug();
    if (rewards && this.router.current().name !== 'play') void this.runStartupRewards(rewards);
    (options.prefetchScreens ?? prefetchScreens)();
  }

  async onRoute(route: Route, previous: Route | null): Promise<void> {
    const token = ++this.routeToken;
    const leaving = leavesGame(route, previous);
    // The highlight belongs to the route in force; it is set again once that route's screen is up.
    this.nav.setActive(null);
    if (route.name === 'play') {
      this.root.setAttribute('data-view', 'game');
      this.offline.hide();
      this.surface?.stop();
      this.destroyScreen();
      await this.game.open(route.slug, route.source);
      return;
    }
    if (leaving) {
      await this.game.close();
      (this.options.hooks ?? platformHooks).afterGame?.();
      if (token !== this.routeToken) return;
    }
    if (route.name === 'home') {
      this.root.removeAttribute('data-route');
      this.destroyScreen();
      this.root.setAttribute('data-view', 'home');
      this.surface?.start();
      this.surface?.refresh();
      if (leaving) this.petek.resortNow();
      this.hint.sync();
    } else {
      this.root.setAttribute('data-route', route.id);
      this.surface?.stop();
      this.root.setAttribute('data-view', 'tab');
      this.destroyScreen();
      await this.mountScreen(route, token);
      if (token === this.routeToken) this.nav.setActive(navHighlight(route));
    }
    // A connection lost while playing shows once the game is left.
    if (leaving) this.onConnectivity();
  }

  async mountScreen(route: TabRoute, token: number): Promise<void> {
    const resolving = (this.options.resolveScreen ?? resolveScreen)(route.id);
    let outcome = await settleWithin(resolving, PLACEHOLDER_DELAY_MS);
    if (outcome === 'late') {
      if (token === this.routeToken) this.showPlaceholder();
      outcome = await settle(resolving);
    }
    if (token !== this.routeToken) return;
    const factory = outcome.ok ? outcome.value : undefined;
    if (factory) {
      try {
        const screen = factory(this.ctx, route);
        this.screen = screen;
        this.screenLayer.replaceChildren(screen.el);
        this.screenLayer.scrollTop = 0;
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
    this.fillScreenLayer(errorState(retry, new TypeError('Failed to fetch')));
  }

  destroyScreen(): void {
    this.screen?.destroy?.();
    this.screen = null;
    releaseLabels(this.screenLayer);
    this.screenLayer.replaceChildren();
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

  /** Reads the wallet into the top bar; true on success. A failure keeps the old numbers. */
  loadWallet(): Promise<boolean> {
    return this.read('wallet', '[wallet]', async () => this.topbar.setWallet(await this.api.wallet()));
  }

  onConnectivity(): void {
    if (globalThis.navigator?.onLine === false) {
      if (this.router.current().name !== 'play') this.offline.show();
      return;
    }
    this.offline.hide();
    void this.reloadFailed();
  }

  async retryOnline(): Promise<void> {
    if (globalThis.navigator?.onLine === false) return;
    if (!(await this.api.ping().catch(() => false))) return;
    this.offline.hide();
    await this.loadWallet();
    await this.reloadFailed();
  }

  debugEnabled(): boolean {
    return (this.options.query ?? globalThis.location?.search ?? '').includes('shellcheck');
  }

  installDebug(): void {
    const access = this.options.apiAccess ?? apiHandle;
    Reflect.set(globalThis, '__fyxShell', {
      shell: this,
      petek: this.petek,
      surface: () => this.surface,
      game: this.game,
      route: () => this.router.current(),
      href: routeHref,
      view: () => this.root.getAttribute('data-view'),
      tn,
      api: { get: () => access.get(), set: (api: PlatformApi) => access.set(api), original: () => access.original() },
      // So a test can add what a platform bridge would (a game handler, for one).
      hooks: this.options.hooks ?? platformHooks,
    });
    this.releases.push(() => Reflect.deleteProperty(globalThis, '__fyxShell'));
  }

  /** Releases every listener, timer and subscription the shell holds. */
  destroy(): void {
    for (const release of this.releases.splice(0)) release();
    this.destroyScreen();
    this.surface?.dispose();
    this.surface = null;
    for (const part of [this.topbar, this.quests, this.nav, this.toasts, this.hint, this.game, this.offline]) part.destroy();
  }

  private wire(): void {
    this.nav.onPlay(() => this.playFocused());
    this.offline.onRetry(() => void this.retryOnline());
    this.listen(globalThis, 'fyx:wallet-stale', () => void this.refreshWallet());
    this.listen(globalThis, 'offline', () => this.onConnectivity());
    this.listen(globalThis, 'online', () => this.onConnectivity());
    // Registered before the router's own listener, so an invite never reaches it as a route.
    this.listen(globalThis, 'hashchange', () => {
      if (this.captureInvite()) void this.queueRedemption().then((ok) => ok && this.inviteRedeemed());
    });
    this.releases.push(onThemeChange(() => this.surface?.setTheme()));
  }

  private listen(target: EventTarget, type: string, handler: () => void, options?: AddEventListenerOptions): void {
    target.addEventListener(type, handler, options);
    this.releases.push(() => target.removeEventListener(type, handler));
  }

  /** Stores an invite from the address and puts "#/" in its place; true when one was taken. */
  private captureInvite(): boolean {
    const { code, hash } = parseInviteHash(globalThis.location?.hash ?? '', this.store);
    if (code === null) return false;
    try {
      history.replaceState(history.state, '', `${location.pathname}${location.search}${hash}`);
    } catch {
      // the address keeps the invite; the stored code is what counts
    }
    return true;
  }

  /** Redemptions run one after another, so a code captured meanwhile is never sent twice at once. */
  private queueRedemption(): Promise<boolean> {
    this.redemption = this.redemption.then(() => redeemStoredInvite(this.api, this.store)).catch(() => false);
    return this.redemption;
  }

  private inviteRedeemed(): void {
    this.toasts.achievement(t('invite.redeemed'));
  }

  private loadPetek(): Promise<boolean> {
    return this.read('petek', '[petek] load failed', () => this.petek.load());
  }

  /** Runs one boot read; a failure is logged and remembered for when the connection is back. */
  private async read(part: Reloadable, failure: string, load: () => Promise<void>): Promise<boolean> {
    try {
      await load();
      this.failed.delete(part);
      return true;
    } catch (error) {
      console.error(failure, error);
      this.failed.add(part);
      return false;
    }
  }

  private async reloadFailed(): Promise<void> {
    const work: Promise<unknown>[] = [];
    if (this.failed.has('wallet')) work.push(this.loadWallet());
    if (this.failed.has('petek')) {
      work.push(
        this.loadPetek().then((ok) => {
          if (!ok) return;
          this.cards = this.petek.pool;
          this.surface?.refresh();
        }),
      );
    }
    await Promise.all(work);
  }

  private async refreshWallet(): Promise<void> {
    await this.loadWallet();
    this.quests.setDailyReady(await orFalse(() => this.api.dailyClaimable()));
  }

  private async cardFor(slug: string): Promise<GameCard | null> {
    const known = this.cards.find((card) => card.slug === slug);
    if (known) return known;
    try {
      this.cards = await this.api.games();
    } catch {
      return null;
    }
    return this.cards.find((card) => card.slug === slug) ?? null;
  }

  private showPlaceholder(): void {
    this.fillScreenLayer(skeletonList(3));
  }

  private fillScreenLayer(content: HTMLElement): void {
    releaseLabels(this.screenLayer);
    this.screenLayer.replaceChildren(elem('div', { class: 'tab-body' }, content));
  }

  private async runStartupRewards(module: Promise<StartupRewards>): Promise<void> {
    try {
      await (await module).runStartupRewards(this.ctx);
    } catch (error) {
      console.error('[rewards]', error);
    }
  }
}
