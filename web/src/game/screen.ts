// The game screen: opens a game over the honeycomb (loading, landscape prompt, failure panels),
// keeps its one run, and shows a submitted score's result over the running game. Every open and
// close takes a new token; an answer for an older token changes nothing.
import './game.css';
import { GameNotFound, GameNotPlayable } from '../api/errors';
import type { PlatformApi } from '../api/http';
import type { GameCard } from '../contract';
import { art } from '../ui/art';
import { elem } from '../ui/elem';
import { liveAttr, releaseLabels } from '../ui/labels';
import type { PlayResult } from './last-result';
import { loadingOverlay, type LoadingOverlay, type ScreenLaunch } from './loading';
import { landscapePrompt, needsLandscape, type LandscapePrompt } from './rotate';
import type { GameRunOptions, RunApi } from './run';

export type GameScreenState = 'idle' | 'loading' | 'rotate' | 'playing' | 'failed';

export type ScreenApi = RunApi & Pick<PlatformApi, 'wallet'> & { gameLaunch(slug: string): Promise<ScreenLaunch> };

export type ResultModule = Pick<typeof import('./result'), 'renderResult' | 'shareResult'>;

/** The game runtime (frame, bridge, handlers): its own chunk, fetched while the launch is read. */
export type RunModule = Pick<typeof import('./run'), 'GameRun'>;

type CreateRun = (options: GameRunOptions) => RunHandle;

/** What the screen needs of a run; the real one is `GameRun`. */
export interface RunHandle {
  start(): void;
  close(): Promise<void>;
}

export interface GameScreenOptions {
  api: ScreenApi;
  cardFor(slug: string): Promise<GameCard | null>;
  onExit(): void;
  onPlay(slug: string): void;
  window?: Window;
  createRun?: CreateRun;
  loadRun?: () => Promise<RunModule>;
  loadResult?: () => Promise<ResultModule>;
}

export class GameScreen {
  readonly el: HTMLElement;
  private readonly stage: HTMLElement;
  private readonly frame: HTMLElement;
  private readonly back: HTMLButtonElement;
  private readonly win: Window;
  private overlay: LoadingOverlay | null = null;
  private prompt: LandscapePrompt | null = null;
  private resultEl: HTMLElement | null = null;
  private run: RunHandle | null = null;
  private token = 0;
  private slug: string | null = null;

  constructor(private readonly options: GameScreenOptions) {
    this.win = options.window ?? window;
    this.frame = elem('div', { class: 'game-frame' });
    this.stage = elem('div', { class: 'game-stage' }, this.frame);
    this.back = liveAttr(
      elem(
        'button',
        { class: 'backv', type: 'button', 'data-testid': 'back', hidden: true, onclick: () => options.onExit() },
        elem('img', { src: art.backV, alt: '' }),
      ),
      'aria-label',
      'game.back',
    );
    // Focusable so a game that opens takes the keyboard with it; Escape leaves a game that failed.
    this.el = elem(
      'div',
      {
        class: 'layer game-layer',
        tabindex: '-1',
        'data-state': 'idle',
        'data-testid': 'game',
        role: 'region',
        onkeydown: (event: Event) => {
          if ((event as KeyboardEvent).key === 'Escape' && this.state === 'failed') options.onExit();
        },
      },
      this.stage,
      this.back,
    );
  }

  get state(): GameScreenState {
    return this.el.dataset.state as GameScreenState;
  }

  get slugPlaying(): string | null {
    return this.slug;
  }

  async open(slug: string, source: string): Promise<void> {
    void this.close();
    const mine = ++this.token;
    const current = () => mine === this.token;
    this.slug = slug;
    this.el.dataset.slug = slug;
    this.setState('loading');
    this.back.hidden = false;
    this.el.focus({ preventScroll: true });
    const runMaker = this.runMaker();
    // Its failure is reported where it is awaited; a launch that fails first never awaits it.
    runMaker.catch(() => undefined);

    const card = await this.options.cardFor(slug).catch(() => null);
    if (!current()) return;
    const title = card?.title ?? slug;
    this.el.setAttribute('aria-label', title);
    this.showOverlay(loadingOverlay(title, card?.iconUrl ?? null));

    let launch: ScreenLaunch;
    try {
      launch = await this.options.api.gameLaunch(slug);
    } catch (error) {
      if (current()) this.failLaunch(error, title, slug, source);
      return;
    }
    if (!current()) return;
    this.overlay?.dress(launch);

    if (needsLandscape(launch.orientation, this.win.innerWidth, this.win.innerHeight)) {
      this.showOverlay(null);
      const prompt = landscapePrompt({
        title,
        iconUrl: launch.iconUrl ?? card?.iconUrl ?? null,
        orientation: launch.orientation,
        onBack: () => this.options.onExit(),
        window: this.win,
      });
      this.prompt = prompt;
      this.setState('rotate');
      this.back.hidden = true;
      this.el.append(prompt.el);
      const turned = await prompt.turned;
      if (!turned || !current()) return;
      this.prompt = null;
      this.back.hidden = false;
      this.setState('loading');
      const fresh = loadingOverlay(title, card?.iconUrl ?? null);
      this.showOverlay(fresh);
      fresh.dress(launch);
    }

    let createRun: CreateRun;
    try {
      createRun = await runMaker;
    } catch (error) {
      if (!current()) return;
      console.error('[screen] chunk failed', 'game', error);
      this.failLaunch(error, title, slug, source);
      return;
    }
    if (!current()) return;

    this.frame.classList.toggle('portrait', launch.orientation === 'portrait');
    this.frame.classList.toggle('fill', launch.orientation !== 'portrait');
    this.options.onPlay(slug);
    const run = createRun({
      launch,
      frame: this.frame,
      back: this.back,
      api: this.options.api,
      source,
      cb: {
        onLoading: (p) => current() && this.overlay?.progress(p),
        onReady: () => {
          if (!current()) return;
          this.showOverlay(null);
          this.setState('playing');
          this.frame.querySelector('iframe')?.focus();
        },
        onQuit: () => current() && this.options.onExit(),
        onFailed: () => {
          if (!current()) return;
          this.detachRun();
          this.showFailure(title, card?.iconUrl ?? null, 'game.failed', 'game.failedText', () => void this.open(slug, source));
        },
        onScore: (result) => current() && void this.showResult(result, mine, title, card?.iconUrl ?? launch.iconUrl),
      },
    });
    this.run = run;
    run.start();
  }

  async close(): Promise<void> {
    const mine = ++this.token;
    this.prompt?.end();
    this.prompt = null;
    const run = this.detachRun();
    this.showOverlay(null);
    this.removeResult();
    this.setState('idle');
    this.slug = null;
    delete this.el.dataset.slug;
    this.el.removeAttribute('aria-label');
    this.back.hidden = true;
    await run?.close();
    // A newer open may already have put its own frame here.
    if (mine === this.token) this.frame.replaceChildren();
  }

  dispose(): void {
    void this.close();
    releaseLabels(this.el);
  }

  private runMaker(): Promise<CreateRun> {
    const { createRun, loadRun } = this.options;
    if (createRun) return Promise.resolve(createRun);
    return (loadRun ?? (() => import('./run')))().then(({ GameRun }) => (options) => new GameRun(options));
  }

  private setState(state: GameScreenState): void {
    this.el.dataset.state = state;
  }

  private detachRun(): RunHandle | null {
    const run = this.run;
    this.run = null;
    if (run) void run.close();
    return run;
  }

  private showOverlay(next: LoadingOverlay | null): void {
    this.overlay?.dispose();
    this.overlay = next;
    if (next) this.stage.append(next.el);
  }

  private failLaunch(error: unknown, title: string, slug: string, source: string): void {
    const overlay = this.overlay;
    if (error instanceof GameNotPlayable) this.showFailure(title, null, 'game.notPlayable', 'game.notPlayableText', null, overlay);
    else if (error instanceof GameNotFound) this.showFailure(title, null, 'game.notFound', 'game.notFoundText', null, overlay);
    else this.showFailure(title, null, 'game.failed', 'game.failedText', () => void this.open(slug, source), overlay);
  }

  private showFailure(
    title: string,
    iconUrl: string | null,
    titleKey: string,
    textKey: string,
    retry: (() => void) | null,
    overlay: LoadingOverlay | null = null,
  ): void {
    const panel = overlay ?? loadingOverlay(title, iconUrl);
    if (panel !== this.overlay) this.showOverlay(panel);
    this.setState('failed');
    panel.fail({ titleKey, textKey, retry, onHome: () => this.options.onExit() });
  }

  private async showResult(result: PlayResult, mine: number, title: string, iconUrl: string | null): Promise<void> {
    this.removeResult();
    const coins =
      result.walletCoins ??
      (await this.options.api.wallet().then(
        (wallet) => wallet.coins,
        () => null,
      ));
    let module: ResultModule;
    try {
      module = await (this.options.loadResult ?? (() => import('./result')))();
    } catch (error) {
      console.error('[screen] chunk failed', 'result', error);
      return;
    }
    if (mine !== this.token) return;
    this.removeResult();
    const el = module.renderResult({
      result,
      title,
      iconUrl,
      coins,
      onReplay: () => void this.open(result.slug, 'resume'),
      onShare: () => void module.shareResult(result, title),
    });
    el.classList.add('rs-overlay');
    this.resultEl = el;
    this.el.insertBefore(el, this.back);
    el.querySelector<HTMLElement>('[data-testid="result-replay"]')?.focus();
  }

  private removeResult(): void {
    if (!this.resultEl) return;
    releaseLabels(this.resultEl);
    this.resultEl.remove();
    this.resultEl = null;
  }
}
