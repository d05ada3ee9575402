// The client's side of each bridge operation: what a request or notification from the game does
// to the Platform API and the page. The game run plugs these into its BridgeHost.
import type { LaunchInfo } from '../api/launch';
import type { PlatformApi } from '../api/http';
import { platformHooks, type PlatformHooks } from '../base/hooks';
import type { SaveMeta, ScoreSubmitRes } from '../contract';
import { base64ToBytes, bytesToBase64 } from './base64';
import type { NotificationHandler, RequestHandler } from './bridge';
import { FyxError, viaApi } from './errors';
import type { GameStorage } from './storage';
import { isBytes } from './validate';

export type GameApi = Pick<PlatformApi, 'gameToken' | 'saveLoad' | 'saveWrite' | 'boardSubmit' | 'boardTop' | 'loadout'>;

/** What the game run does with the game's reports; every member is optional. */
export interface GameCallbacks {
  /** The player record of the init context. */
  player?(): unknown;
  /** The run's active seconds so far. */
  activeSeconds?(): number;
  onLoading?(progress: number, label?: string): void;
  onReady?(): void;
  onQuit?(): void;
  onScore?(board: string, score: number, result: ScoreSubmitRes): void;
  openProfile?(handle: string): void | Promise<void>;
  /** The browser's share sheet: true after a completed share. Absent: no sheet here. */
  share?(text: string): Promise<boolean>;
  vibrate?(ms: number): void;
  warn?(...parts: unknown[]): void;
}

export interface GameHandlerOptions {
  api: GameApi;
  launch: Pick<LaunchInfo, 'slug' | 'tokenAudience'>;
  storage: GameStorage;
  callbacks?: GameCallbacks;
  hooks?: PlatformHooks;
}

export interface GameHandlers {
  handlers: Record<string, RequestHandler>;
  notifications: Record<string, NotificationHandler>;
}

const LOG_MAX_CHARS = 500;
const SHARE_MAX_CHARS = 1000;
const HAPTIC_MS: Readonly<Record<string, number>> = { heavy: 30, medium: 18 };

const fields = (payload: unknown): Record<string, unknown> =>
  payload !== null && typeof payload === 'object' ? (payload as Record<string, unknown>) : {};

/** Only the meta fields the service keeps, each within its rule. */
function saveMeta(meta: unknown): SaveMeta | undefined {
  if (meta === null || typeof meta !== 'object') return undefined;
  const { title, progress, playtimeSec } = meta as Record<string, unknown>;
  const clean: SaveMeta = {};
  if (typeof title === 'string') clean.title = title.slice(0, 80);
  if (typeof progress === 'number' && progress >= 0 && progress <= 1) clean.progress = progress;
  if (typeof playtimeSec === 'number' && Number.isInteger(playtimeSec) && playtimeSec >= 0) clean.playtimeSec = playtimeSec;
  return clean;
}

export function createGameHandlers({ api, launch, storage, callbacks = {}, hooks = platformHooks }: GameHandlerOptions): GameHandlers {
  const { slug } = launch;
  const handlers: Record<string, RequestHandler> = {
    'player.get': () => callbacks.player?.() ?? null,
    'player.token': (payload) => {
      const { audience } = fields(payload);
      if (launch.tokenAudience === undefined || audience !== launch.tokenAudience) {
        throw new FyxError('E_DENIED', 'audience is not this game\'s server');
      }
      return viaApi(() => api.gameToken(slug, audience));
    },
    'save.load': async (payload) => {
      const slot = fields(payload).slot as string;
      const record = await viaApi(() => api.saveLoad(slug, slot));
      if (!record) return null;
      const data = record.encoding === 'base64' ? base64ToBytes(record.data) : record.data;
      return { slot: record.slot, rev: record.rev, data, meta: record.meta, updatedAt: record.updatedAt };
    },
    'save.write': (payload) => {
      const { slot, data, baseRev, meta } = fields(payload);
      const bytes = isBytes(data);
      const body: Parameters<GameApi['saveWrite']>[2] = {
        data: bytes ? bytesToBase64(data) : (data as string),
        encoding: bytes ? 'base64' : 'utf8',
      };
      if (baseRev !== undefined) body.baseRev = baseRev as number;
      const cleanMeta = saveMeta(meta);
      if (cleanMeta) body.meta = cleanMeta;
      return viaApi(() => api.saveWrite(slug, slot as string, body));
    },
    'save.flush': () => null,
    'leaderboards.submit': async (payload) => {
      const { board, score } = fields(payload) as { board: string; score: number };
      const result = await viaApi(() => api.boardSubmit(slug, board, score, crypto.randomUUID()));
      callbacks.onScore?.(board, score, result);
      return result;
    },
    'leaderboards.top': (payload) => {
      const { board, scope, n } = fields(payload) as { board: string; scope: 'global' | 'daily' | 'weekly'; n: number };
      return viaApi(() => api.boardTop(slug, board, scope, n));
    },
    'ui.share': async (payload) => {
      const text = (fields(payload).text as string).slice(0, SHARE_MAX_CHARS);
      if (!callbacks.share || text === '') return { shared: false };
      try {
        return { shared: (await callbacks.share(text)) === true };
      } catch {
        return { shared: false };
      }
    },
    'ui.openProfile': async (payload) => {
      await callbacks.openProfile?.(fields(payload).handle as string);
      return null;
    },
    'loadout.get': () => viaApi(() => api.loadout()),
    'skor.get': () => {
      const seconds = Math.round(callbacks.activeSeconds?.() ?? 0);
      return { player: seconds, game: seconds };
    },
  };
  // Platform bridges add what this client cannot do itself (a rewarded ad on mobile).
  for (const [type, handler] of Object.entries(hooks.gameHandlers?.(slug) ?? {})) {
    if (!Object.hasOwn(handlers, type)) handlers[type] = (payload) => handler(payload);
  }

  const notifications: Record<string, NotificationHandler> = {
    loading: (payload) => {
      const { progress, label } = fields(payload);
      if (typeof progress !== 'number' || !Number.isFinite(progress)) return;
      const clamped = Math.min(1, Math.max(0, progress));
      callbacks.onLoading?.(clamped, typeof label === 'string' ? label.slice(0, 80) : undefined);
    },
    ready: () => callbacks.onReady?.(),
    'ui.quit': () => callbacks.onQuit?.(),
    'storage.set': (payload) => {
      const { key, value } = fields(payload) as { key: string | null; value?: string | null };
      storage.apply(key, value ?? null);
    },
    'haptics.impact': (payload) => callbacks.vibrate?.(HAPTIC_MS[fields(payload).style as string] ?? 10),
    log: (payload) => {
      const { level, msg } = fields(payload);
      if (level !== 'error') return;
      (callbacks.warn ?? console.warn)('[game]', String(msg).slice(0, LOG_MAX_CHARS));
    },
  };
  return { handlers, notifications };
}

/** The browser's own share sheet and vibration, where there are any. */
export function browserCallbacks(nav: Navigator = navigator): Pick<GameCallbacks, 'share' | 'vibrate'> {
  const callbacks: Pick<GameCallbacks, 'share' | 'vibrate'> = {};
  if (typeof nav.share === 'function') {
    callbacks.share = async (text) => {
      await nav.share({ text });
      return true;
    };
  }
  if (typeof nav.vibrate === 'function') callbacks.vibrate = (ms) => void nav.vibrate(ms);
  return callbacks;
}
