// Connects a sample game to its host, or, opened on its own with no host page around it, to a
// small local stand-in so the pack can still be tried directly.
import type { FyxGlobal, FyxSession, GameEventHandlers, InitContext } from '../sdk/src/types';

declare const FYX: FyxGlobal;

/** How long a page without a parent frame waits for a host before playing on its own. */
const STANDALONE_WAIT_MS = 400;

export async function connect(gameId: string, handlers: GameEventHandlers): Promise<FyxSession> {
  const hosted = FYX.init({ gameId, handlers });
  if (window.parent !== window) return hosted;
  const alone = new Promise<null>((resolve) => setTimeout(resolve, STANDALONE_WAIT_MS, null));
  return (await Promise.race([hosted, alone])) ?? standaloneSession(gameId);
}

/** A session kept in memory: saves, storage and the board live as long as the page. */
function standaloneSession(gameId: string): FyxSession {
  const saves = new Map<string, { slot: string; rev: number; data: string | Uint8Array; updatedAt: number }>();
  const storage = new Map<string, string>();
  let best = -Infinity;
  const context = {
    env: 'host',
    game: { id: gameId, build: 'local', kind: 'studio', channel: 'local' },
    audio: { muted: false, volume: 1 },
    prefs: { reducedMotion: matchMedia('(prefers-reduced-motion: reduce)').matches, haptics: true, colorScheme: 'dark' },
    storage: {},
  } as unknown as InitContext;
  const unsupported = () => Promise.reject(new Error('not available without a host'));
  const nothing = () => {};
  return {
    context,
    loading: nothing,
    ready: nothing,
    gameplayStart: nothing,
    gameplayStop: nothing,
    quit: nothing,
    log: (level, msg) => level === 'error' && console.warn('[game]', msg),
    haptics: (style) => navigator.vibrate?.(style === 'heavy' ? 30 : style === 'medium' ? 18 : 10),
    share: async () => ({ shared: false }),
    save: {
      load: async (slot) => saves.get(slot) ?? null,
      write: async (slot, data) => {
        const rev = (saves.get(slot)?.rev ?? 0) + 1;
        saves.set(slot, { slot, rev, data, updatedAt: Date.now() });
        return { rev };
      },
      flush: async () => {},
    },
    storage: {
      get: (key) => storage.get(key) ?? null,
      set: (key, value) => void storage.set(key, value),
      remove: (key) => void storage.delete(key),
      clear: () => storage.clear(),
    },
    leaderboards: {
      submit: async (_board, score) => {
        const improved = score > best;
        best = Math.max(best, score);
        return { accepted: true, best: improved, rank: 1 };
      },
      top: async () => [],
    },
    request: unsupported,
    notify: nothing,
    on: () => nothing,
  };
}
