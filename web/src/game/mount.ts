// Creates a game's sandboxed frame and hands the private channel over once the game boots.
import { detectPlatform } from '../api/platform';
import { DESKTOP_PACK_SCHEME } from '../base/bridge';
import { systemClock, type Clock } from '../base/clock';
import { settings } from '../base/settings';
import { BridgeHost, type BridgeHostOptions } from './bridge';
import { allowedFrameOrigin, type FrameSourcePolicy } from './frame-source';
import { PlayMeter } from './meter';
import { PROTOCOL, acceptsBoot, type GameKind } from './protocol';

export const FRAME_SANDBOX = 'allow-scripts allow-same-origin allow-pointer-lock';
export const FRAME_ALLOW = ['autoplay', 'fullscreen', 'gamepad'].join('; ');
export const BOOT_TIMEOUT_MS = 8000;

export type SessionOptions = Omit<BridgeHostOptions, 'port' | 'nonce' | 'game' | 'clock'>;

export interface MountOptions {
  container: Element;
  slug: string;
  build: string | number;
  kind: GameKind;
  /** The full document URL; without it, the game's default origin and build path. */
  url?: string;
  gameOrigin?: string;
  entry?: string;
  /** False for games without the SDK: no handshake, a play meter of their own. */
  sdk?: boolean;
  sandbox?: string;
  allow?: string;
  session: SessionOptions;
  onSession?(session: BridgeHost): void;
  onBootTimeout?(): void;
  bootTimeoutMs?: number;
  channel?: () => MessageChannel;
  nonce?: () => string;
  clock?: Clock;
  document?: Document;
  window?: Window;
  /** Where frames may come from; by default from the build settings and the page's origin. */
  policy?: Partial<FrameSourcePolicy>;
}

export interface GameMount {
  readonly iframe: HTMLIFrameElement;
  readonly origin: string;
  readonly session: BridgeHost | null;
  /** The bridge host once the game has booted; never rejects. */
  readonly ready: Promise<BridgeHost>;
  setVisible(visible: boolean): void;
  close(): Promise<void>;
  kill(reason: string): void;
}

/** The frame's address was refused; no frame was made. */
export class GameFrameRefused extends Error {
  override readonly name = 'GameFrameRefused';
  constructor(readonly url: string) {
    super('this game cannot be shown here');
  }
}

/** 32 lowercase hex digits from 16 cryptographically random bytes. */
export function newNonce(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** "https://g-<slug>.<game domain>", each game on an origin of its own. */
export const defaultGameOrigin = (slug: string): string => `https://g-${slug}.${settings.gameDomain}`;

export function mountGame(options: MountOptions): GameMount {
  const win = options.window ?? window;
  const doc = options.document ?? win.document;
  const clock = options.clock ?? systemClock;
  const gameOrigin = options.gameOrigin ?? defaultGameOrigin(options.slug);
  const url = options.url ?? `${gameOrigin}/b/${options.build}/${options.entry ?? 'index.html'}`;
  const policy: FrameSourcePolicy = {
    pageOrigin: win.location.origin,
    allowLoopbackHttp: settings.dev || settings.apiMode === 'mock',
    // Inside the desktop shell, the packs it bundles come from its own scheme.
    ...(detectPlatform(win) === 'desktop' ? { shellGameScheme: DESKTOP_PACK_SCHEME } : {}),
    ...options.policy,
  };
  const origin = allowedFrameOrigin(url, gameOrigin, policy);
  if (origin === null) throw new GameFrameRefused(url);

  const iframe = doc.createElement('iframe');
  iframe.setAttribute('sandbox', options.sandbox ?? FRAME_SANDBOX);
  iframe.setAttribute('allow', options.allow ?? FRAME_ALLOW);
  iframe.setAttribute('referrerpolicy', 'no-referrer');
  iframe.title = options.slug;
  iframe.setAttribute('data-fyx-game', options.slug);
  iframe.src = url;

  let session: BridgeHost | null = null;
  let closed = false;
  let visible = true;
  let bootTimer: unknown = null;
  let ownMeter: PlayMeter | null = null;
  let resolveReady!: (host: BridgeHost) => void;
  const ready = new Promise<BridgeHost>((resolve) => (resolveReady = resolve));

  const onMessage = (event: MessageEvent) => {
    const candidate = {
      data: event.data,
      origin: event.origin,
      fromFrame: event.source !== null && event.source === iframe.contentWindow,
      sessionExists: session !== null,
      closed,
    };
    if (!acceptsBoot(candidate, origin)) return;
    const channel = options.channel?.() ?? new MessageChannel();
    const nonce = options.nonce?.() ?? newNonce();
    session = new BridgeHost({
      ...options.session,
      port: channel.port1,
      nonce,
      game: { id: options.slug, build: String(options.build), kind: options.kind },
      clock,
    });
    session.setVisible(visible);
    clock.clearTimeout(bootTimer);
    iframe.contentWindow!.postMessage({ ch: 'fyx', type: 'hello', nonce, proto: PROTOCOL }, origin, [channel.port2]);
    resolveReady(session);
    options.onSession?.(session);
  };

  if (options.sdk === false) {
    ownMeter = new PlayMeter((seconds) => options.session.onSkor?.(seconds), options.session.skorIntervalMs, clock);
    ownMeter.setPlaying(true);
  } else {
    win.addEventListener('message', onMessage);
    bootTimer = clock.setTimeout(() => {
      if (!session && !closed) options.onBootTimeout?.();
    }, options.bootTimeoutMs ?? BOOT_TIMEOUT_MS);
  }
  options.container.append(iframe);

  const tearDown = () => {
    if (closed) return;
    closed = true;
    win.removeEventListener('message', onMessage);
    clock.clearTimeout(bootTimer);
    ownMeter?.stop();
    iframe.src = 'about:blank';
    iframe.remove();
  };

  return {
    iframe,
    origin,
    get session() {
      return session;
    },
    ready,
    setVisible(next) {
      visible = next;
      session?.setVisible(next);
      ownMeter?.setVisible(next);
    },
    async close() {
      if (session && !session.isKilled) await session.close();
      tearDown();
    },
    kill(reason) {
      session?.kill(reason);
      tearDown();
    },
  };
}
