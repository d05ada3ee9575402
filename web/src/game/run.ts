// One launch of one game: its frame and bridge, the play session it reports to the Platform API,
// and the page events it forwards (size, visibility, network, language).
import type { LaunchInfo } from '../api/launch';
import type { PlatformApi } from '../api/http';
import { detectPlatform } from '../api/platform';
import { systemClock, timeout, type Clock } from '../base/clock';
import { listen } from '../base/dom';
import { DisposableStore, toDisposable } from '../base/lifecycle';
import { currentLanguage, onLanguageChange } from '../i18n';
import { resolvedTheme } from '../ui/theme';
import { PlayBeats } from './beats';
import type { BridgeHost } from './bridge';
import { buildInitContext, playerRecord } from './context';
import { browserCallbacks, createGameHandlers, type GameApi } from './handlers';
import { resultOfSubmission, setLastResult, type PlayResult } from './last-result';
import { layoutRecord } from './layout';
import { FRAME_SANDBOX, mountGame, type GameMount, type MountOptions } from './mount';
import { GameStorage } from './storage';

/** A game that never says it is ready is shown anyway after this long. */
export const READY_FALLBACK_MS = 20_000;

export type RunApi = GameApi & Pick<PlatformApi, 'playStart' | 'playHeartbeat' | 'playEnd'>;

export type FailReason = 'boot-timeout' | 'refused';

export interface RunCallbacks {
  onLoading(progress: number): void;
  onReady(): void;
  onQuit(): void;
  onFailed(reason: FailReason): void;
  onScore(result: PlayResult): void;
}

export interface GameRunOptions {
  launch: LaunchInfo;
  frame: HTMLElement;
  back: HTMLElement | null;
  api: RunApi;
  source: string;
  cb: RunCallbacks;
  clock?: Clock;
  window?: Window;
  /** Mounts the frame; tests hand in their own. */
  mount?: (options: MountOptions) => GameMount;
}

export class GameRun {
  private readonly store = new DisposableStore();
  private readonly beats: PlayBeats;
  private readonly clock: Clock;
  private readonly win: Window;
  private mount: GameMount | null = null;
  private started = false;
  private closed = false;
  // Ready, or failed: either way the fallback must not show the game any more.
  private settled = false;
  private pausedInBackground = false;
  private skorSeconds = 0;
  private closing: Promise<void> | null = null;

  constructor(private readonly options: GameRunOptions) {
    this.clock = options.clock ?? systemClock;
    this.win = options.window ?? window;
    this.beats = new PlayBeats(options.api);
  }

  get running(): boolean {
    return this.started && !this.closed;
  }

  /** Active seconds reported so far in this run. */
  get activeSeconds(): number {
    return this.skorSeconds;
  }

  start(): void {
    if (this.started || this.closed) return;
    this.started = true;
    const { launch, frame } = this.options;
    try {
      this.mount = (this.options.mount ?? mountGame)(this.mountOptions());
    } catch (error) {
      console.warn('[fyx host]', error);
      this.fail('refused');
      return;
    }
    const mount = this.mount;
    if (!launch.sdk) this.store.add(listen(mount.iframe, 'load', () => this.ready()));
    this.store.add(timeout(() => this.ready(), READY_FALLBACK_MS, this.clock));

    const observer = new ResizeObserver(() => mount.session?.emit('layout', this.layout()));
    observer.observe(frame);
    this.store.add(toDisposable(() => observer.disconnect()));

    const doc = this.win.document;
    this.store.add(listen(doc, 'visibilitychange', () => this.visibilityChanged(!doc.hidden)));
    mount.setVisible(!doc.hidden);
    const network = () => mount.session?.emit('network', { online: this.win.navigator.onLine });
    this.store.add(listen(this.win, 'online', network));
    this.store.add(listen(this.win, 'offline', network));
    this.store.add(onLanguageChange((language) => mount.session?.emit('locale', language)));

    this.options.api.playStart(launch.slug).then(
      (answer) => this.beats.setPlayId(answer.playSessionId),
      () => {}, // the game still runs; it reports no play time
    );
  }

  /** Closes the frame (the game gets its suspend and dispose), then ends the play session. Once. */
  close(): Promise<void> {
    this.closing ??= this.shutDown();
    return this.closing;
  }

  private async shutDown(): Promise<void> {
    this.closed = true;
    this.settled = true;
    this.store.dispose();
    const mount = this.mount;
    this.mount = null;
    if (mount) {
      try {
        await mount.close();
      } catch (error) {
        console.warn('[fyx host] close', error);
        mount.kill('close failed');
      }
    }
    // The meter's last report arrives during the close, so the end call carries it.
    void this.beats.end();
  }

  private mountOptions(): MountOptions {
    const { launch, frame, api, source, cb } = this.options;
    const storage = GameStorage.open(launch.slug);
    const { handlers, notifications } = createGameHandlers({
      api,
      launch,
      storage,
      callbacks: {
        ...browserCallbacks(this.win.navigator),
        player: () => playerRecord(launch.playerId, currentLanguage()),
        activeSeconds: () => this.skorSeconds,
        onLoading: (progress) => this.whileOpen(() => cb.onLoading(progress)),
        onReady: () => this.ready(),
        onQuit: () => this.whileOpen(() => cb.onQuit()),
        onScore: (_board, score, answer) => {
          const result = resultOfSubmission(launch.slug, score, answer, this.skorSeconds, this.clock.now());
          setLastResult(result);
          this.whileOpen(() => cb.onScore(result));
        },
      },
    });
    return {
      container: frame,
      slug: launch.slug,
      build: launch.build,
      kind: launch.kind,
      url: launch.packUrl,
      gameOrigin: launch.gameOrigin,
      sdk: launch.sdk,
      sandbox: FRAME_SANDBOX,
      clock: this.clock,
      window: this.win,
      onBootTimeout: () => this.fail('boot-timeout'),
      session: {
        init: () =>
          buildInitContext({
            game: { slug: launch.slug, build: launch.build, kind: launch.kind },
            caps: launch.caps as Record<string, number>,
            playerId: launch.playerId,
            locale: currentLanguage(),
            layout: this.layout(),
            reducedMotion: this.win.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false,
            colorScheme: resolvedTheme(),
            platform: detectPlatform(),
            storage: storage.snapshot(),
            source,
            startedAt: this.clock.now(),
          }),
        handlers,
        notifications,
        onSkor: (seconds) => {
          this.skorSeconds += seconds;
          this.beats.add(seconds);
        },
        onError: (error, where) => console.warn('[fyx host]', where, error),
      },
    };
  }

  private layout() {
    return layoutRecord(this.options.frame, this.options.back, this.win);
  }

  private visibilityChanged(visible: boolean): void {
    const mount = this.mount;
    if (!mount) return;
    mount.setVisible(visible);
    const session: BridgeHost | null = mount.session;
    if (!session) return;
    if (!visible && !this.pausedInBackground) {
      this.pausedInBackground = true;
      void session.pause('background');
    } else if (visible && this.pausedInBackground) {
      this.pausedInBackground = false;
      session.resume();
    }
  }

  /** Shows the game: on its "ready", its frame's load (no SDK) or the fallback, whichever is first. */
  private ready(): void {
    if (this.settled || this.closed) return;
    this.settled = true;
    this.options.cb.onReady();
  }

  private fail(reason: FailReason): void {
    if (this.closed) return;
    this.settled = true;
    this.options.cb.onFailed(reason);
  }

  private whileOpen(call: () => void): void {
    if (!this.closed) call();
  }
}
