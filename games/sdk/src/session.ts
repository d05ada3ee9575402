import { Channel } from './channel';
import { LocalStore } from './storage';
import type { FyxSession, GameEventHandlers, InitContext, SaveRecord, ScoreSubmitResult } from './types';

/** Wires the game's handlers to host events, acks, and returns the game's session. */
export async function openSession(
  port: MessagePort,
  nonce: string,
  gameId: string,
  handlers: GameEventHandlers = {},
): Promise<FyxSession> {
  const channel = new Channel(port);
  let context: InitContext | null = null;
  const bind = <K extends keyof GameEventHandlers>(name: K, call: (payload: Record<string, unknown>) => unknown) => {
    if (handlers[name]) channel.handle(name, (payload) => call((payload ?? {}) as Record<string, unknown>));
  };
  bind('pause', (p) => handlers.pause?.(p.reason as never));
  bind('resume', () => handlers.resume?.());
  bind('suspend', (p) => handlers.suspend?.(typeof p.deadlineMs === 'number' ? p.deadlineMs : 1000));
  bind('dispose', () => handlers.dispose?.());
  bind('audio', (p) => handlers.audio?.({ muted: p.muted === true, volume: Number(p.volume ?? 1) }));
  bind('layout', (p) => handlers.layout?.(p as never));
  bind('network', (p) => handlers.network?.(p.online === true));
  if (handlers.locale) channel.handle('locale', (p) => handlers.locale?.(localeCode(p)));
  if (handlers.entitlements) channel.handle('entitlements', (p) => handlers.entitlements?.(Array.isArray(p) ? p : []));
  // Keep the context current, so a game reading it later sees the latest state.
  channel.on('layout', (p) => context && (context.layout = p as InitContext['layout']));
  channel.on('audio', (p) => context && (context.audio = p as InitContext['audio']));
  channel.on('locale', (p) => context && (context.locale = localeCode(p)));

  context = await channel.request<InitContext>('ack', { proto: 1, nonce, game: { id: gameId } });
  const store = new LocalStore(context.storage);
  const notify = channel.notify.bind(channel);

  return {
    context,
    loading: (progress, label) => notify('loading', label === undefined ? { progress } : { progress, label }),
    ready: () => notify('ready'),
    gameplayStart: () => notify('gameplay.start'),
    gameplayStop: () => notify('gameplay.stop'),
    quit: () => notify('ui.quit'),
    log: (level, msg) => notify('log', { level, msg: String(msg) }),
    haptics: (style = 'light') => notify('haptics.impact', { style }),
    share: (text) => channel.request('ui.share', { text }),
    save: {
      load: (slot) => channel.request<SaveRecord | null>('save.load', { slot }),
      write: (slot, data, opts = {}) => {
        const payload: Record<string, unknown> = { slot, data };
        if (opts.baseRev !== undefined) payload.baseRev = opts.baseRev;
        if (opts.meta !== undefined) payload.meta = opts.meta;
        return channel.request<{ rev: number }>('save.write', payload);
      },
      flush: async () => {
        await channel.request('save.flush');
      },
    },
    storage: {
      get: (key) => store.get(key),
      set: (key, value) => {
        if (store.set(String(key), String(value))) notify('storage.set', { key: String(key), value: String(value) });
      },
      remove: (key) => {
        store.remove(String(key));
        notify('storage.set', { key: String(key), value: null });
      },
      clear: () => {
        store.clear();
        notify('storage.set', { key: null, value: null });
      },
    },
    leaderboards: {
      submit: (board, score) => channel.request<ScoreSubmitResult>('leaderboards.submit', { board, score }),
      top: (board, opts = {}) =>
        channel.request<unknown[]>('leaderboards.top', { board, scope: opts.scope ?? 'global', n: opts.n ?? 10 }),
    },
    request: (type, payload) => channel.request(type, payload),
    notify: (type, payload) => notify(type, payload),
    on: (event, handler) => channel.on(event, handler),
  };
}

function localeCode(payload: unknown): string {
  if (typeof payload === 'string') return payload;
  const code = (payload as { code?: unknown } | null)?.code;
  return typeof code === 'string' ? code : '';
}
