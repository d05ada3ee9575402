import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import { ApiError } from '../../src/api/errors';
import type { SaveRecord } from '../../src/contract';
import { createGameHandlers, type GameApi, type GameCallbacks } from '../../src/game/handlers';
import { FyxError, fromApiError } from '../../src/game/errors';
import { GameStorage, STORAGE_CAPS, gameStorageKey } from '../../src/game/storage';
import { createSafeStorage } from '../../src/base/storage';
import { memoryBacking } from '../support/doubles';
import { SLUG, ackedHost, until } from './harness';

/** A save service in memory, shaped like the Platform API's. */
function fakeApi(overrides: Partial<GameApi> = {}) {
  const saves = new Map<string, SaveRecord>();
  const calls: unknown[][] = [];
  const api: GameApi = {
    saveLoad: async (_slug, slot) => saves.get(slot) ?? null,
    saveWrite: async (slug, slot, body) => {
      calls.push(['saveWrite', slug, slot, body]);
      const rev = (saves.get(slot)?.rev ?? 0) + 1;
      saves.set(slot, { slot, rev, data: body.data, encoding: body.encoding, meta: body.meta ?? {}, updatedAt: 1 });
      return { rev };
    },
    boardSubmit: async (...args) => {
      calls.push(['boardSubmit', ...args]);
      return { accepted: true, best: true, rank: 1 };
    },
    boardTop: async () => [],
    gameToken: async (slug, audience) => {
      calls.push(['gameToken', slug, audience]);
      return { token: 't', expiresAt: 1 };
    },
    loadout: async () => ({}) as never,
    ...overrides,
  };
  return { api, calls, saves };
}

function memoryStore(initial: Record<string, string> = {}) {
  const backing = memoryBacking(initial);
  return { store: createSafeStorage(() => backing), backing };
}

async function bridged(api: GameApi, callbacks: GameCallbacks = {}, tokenAudience?: string, storage = GameStorage.open(SLUG, memoryStore().store)) {
  const { handlers, notifications } = createGameHandlers({
    api,
    launch: { slug: SLUG, ...(tokenAudience ? { tokenAudience } : {}) },
    storage,
    callbacks,
    hooks: {},
  });
  const caps = { 'game.token': 1, leaderboards: 1, share: 1, haptics: 1, skor: 1 };
  const started = await ackedHost({ caps, handlers, notifications });
  started.game.autoAnswer = true;
  return { ...started, storage };
}

describe('saves', () => {
  it('stores bytes as Base64 and loads them back as bytes, from any realm', async () => {
    const { api, saves } = fakeApi();
    const { game } = await bridged(api);
    const foreign = runInNewContext('new Uint8Array([0, 255, 7, 128])') as Uint8Array;
    // Straight to the handler: a byte array made by another realm's constructor.
    const { handlers } = createGameHandlers({ api, launch: { slug: SLUG }, storage: GameStorage.open(SLUG, memoryStore().store), hooks: {} });
    await handlers['save.write']!({ slot: 'raw', data: foreign }, { game: { id: SLUG, build: '1', kind: 'studio' }, sessionId: '' });
    expect(saves.get('raw')).toMatchObject({ data: 'AP8HgA==', encoding: 'base64' });

    expect((await game.request('save.write', { slot: 'a', data: new Uint8Array([1, 2, 3]) })).payload).toEqual({ rev: 1 });
    expect((await game.request('save.write', { slot: 't', data: 'text' })).payload).toEqual({ rev: 1 });
    const bytes = await game.request('save.load', { slot: 'a' });
    expect(bytes.payload.data).toBeInstanceOf(Uint8Array);
    expect([...bytes.payload.data]).toEqual([1, 2, 3]);
    expect((await game.request('save.load', { slot: 't' })).payload).toMatchObject({ slot: 't', rev: 1, data: 'text' });
    expect((await game.request('save.load', { slot: 'none' })).payload).toBeNull();
  });

  it('forwards only the meta fields the service keeps, within their rules', async () => {
    const { api, calls } = fakeApi();
    const { game } = await bridged(api);
    const meta = { title: 'x'.repeat(100), progress: 1.5, playtimeSec: 12, secret: 'no' };
    await game.request('save.write', { slot: 'a', data: 'd', baseRev: 2, meta });
    expect(calls[0]).toEqual(['saveWrite', SLUG, 'a', { data: 'd', encoding: 'utf8', baseRev: 2, meta: { title: 'x'.repeat(80), playtimeSec: 12 } }]);
  });
});

describe('API errors reach the game by class, without the server message', () => {
  it.each([
    ['REV_CONFLICT', 409, 'E_CONFLICT', false],
    ['NETWORK', 0, 'E_OFFLINE', true],
    ['RATE_LIMITED', 429, 'E_LIMIT', true],
    ['CAPPED', 429, 'E_LIMIT', true],
    ['PAYLOAD_TOO_LARGE', 413, 'E_LIMIT', false],
    ['VALIDATION', 400, 'E_INVALID', false],
    ['BAD_REQUEST', 400, 'E_INVALID', false],
    ['FORBIDDEN', 403, 'E_DENIED', false],
    ['BANNED', 403, 'E_DENIED', false],
    ['UNAUTHENTICATED', 401, 'E_DENIED', false],
    ['AGE_BLOCKED', 403, 'E_DENIED', false],
    ['INTERNAL', 500, 'E_INTERNAL', true],
    ['MAINTENANCE', 503, 'E_INTERNAL', true],
  ])('%s → %s', async (apiCode, status, code, retryable) => {
    const mapped = fromApiError(new ApiError(apiCode, 'player 42 hit shard db-7', status));
    expect(mapped).toBeInstanceOf(FyxError);
    expect([mapped.code, mapped.retryable]).toEqual([code, retryable]);
    expect(mapped.message).not.toContain('db-7');
  });

  it('through the bridge', async () => {
    const { api } = fakeApi({ saveWrite: () => Promise.reject(new ApiError('REV_CONFLICT', 'rev 9 of user x', 409)) });
    const { game } = await bridged(api);
    const reply = await game.request('save.write', { slot: 'a', data: 'd', baseRev: 1 });
    expect(reply.error?.code).toBe('E_CONFLICT');
    expect(reply.error?.message).not.toContain('user x');
  });
});

describe('player.token', () => {
  it.each([
    ['the manifest audience', 'api.game.example', 'api.game.example', null],
    ['another audience', 'api.game.example', 'evil.example', 'E_DENIED'],
    ['a launch without one', undefined, 'api.game.example', 'E_DENIED'],
  ])('%s', async (_name, launchAudience, asked, code) => {
    const { api, calls } = fakeApi();
    const { game } = await bridged(api, {}, launchAudience);
    const reply = await game.request('player.token', { audience: asked });
    expect(reply.error?.code ?? null).toBe(code);
    expect(calls).toEqual(code ? [] : [['gameToken', SLUG, asked]]);
  });
});

describe('leaderboards and the rest', () => {
  it('submits with a fresh idempotency key and hands the result on', async () => {
    const { api, calls } = fakeApi();
    const scores: unknown[] = [];
    const { game } = await bridged(api, { onScore: (...args) => void scores.push(args) });
    await game.request('leaderboards.submit', { board: 'best', score: 5 });
    await game.request('leaderboards.submit', { board: 'best', score: 6 });
    const keys = calls.map((call) => call[4]);
    expect(keys[0]).toMatch(/^[0-9a-f-]{36}$/);
    expect(keys[0]).not.toBe(keys[1]);
    expect(scores[0]).toEqual(['best', 5, { accepted: true, best: true, rank: 1 }]);
  });

  it('shares cut text, and answers false when sharing is missing, empty or refused', async () => {
    const shared: string[] = [];
    const { game } = await bridged(fakeApi().api, {
      share: async (text) => {
        if (text === 'no') throw new Error('AbortError');
        shared.push(text);
        return true;
      },
    });
    expect((await game.request('ui.share', { text: 'y'.repeat(1500) })).payload).toEqual({ shared: true });
    expect(shared[0]).toHaveLength(1000);
    expect((await game.request('ui.share', { text: '' })).payload).toEqual({ shared: false });
    expect((await game.request('ui.share', { text: 'no' })).payload).toEqual({ shared: false });
    const bare = await bridged(fakeApi().api);
    expect((await bare.game.request('ui.share', { text: 'hi' })).payload).toEqual({ shared: false });
  });

  it('ignores a non-finite loading progress, clamps the rest, cuts error logs and picks vibration lengths', async () => {
    const loading: number[] = [];
    const warned: unknown[][] = [];
    const vibrated: number[] = [];
    const { game } = await bridged(fakeApi().api, {
      onLoading: (progress) => void loading.push(progress),
      warn: (...parts) => void warned.push(parts),
      vibrate: (ms) => void vibrated.push(ms),
    });
    for (const progress of [NaN, Infinity, '0.5', 2, -1, 0.25]) game.notify('loading', { progress });
    game.notify('log', { level: 'info', msg: 'quiet' });
    game.notify('log', { level: 'error', msg: 'z'.repeat(900) });
    game.notify('log', { level: 'error', msg: 42 });
    for (const style of ['heavy', 'medium', 'light', 'other']) game.notify('haptics.impact', { style });
    await until(() => vibrated.length === 4 && warned.length === 2);
    expect(loading).toEqual([1, 0, 0.25]);
    expect(warned[0]).toEqual(['[game]', 'z'.repeat(500)]);
    expect(warned[1]).toEqual(['[game]', '42']);
    expect(vibrated).toEqual([30, 18, 10, 10]);
  });

  it('adds platform handlers without replacing the client\'s own', async () => {
    const { handlers } = createGameHandlers({
      api: fakeApi().api,
      launch: { slug: SLUG },
      storage: GameStorage.open(SLUG, memoryStore().store),
      hooks: { gameHandlers: (slug) => ({ 'ads.rewarded': () => `ad for ${slug}`, 'save.flush': () => 'hijacked' }) },
    });
    const context = { game: { id: SLUG, build: '1', kind: 'studio' as const }, sessionId: '' };
    expect(handlers['ads.rewarded']!({}, context)).toBe(`ad for ${SLUG}`);
    expect(handlers['save.flush']!({}, context)).toBeNull();
  });
});

describe('per-game storage', () => {
  it('sets, deletes and clears, and writes the whole map back', async () => {
    const { store, backing } = memoryStore({ [gameStorageKey(SLUG)]: '{"old":"1","n":2}' });
    const storage = GameStorage.open(SLUG, store);
    expect(storage.snapshot()).toEqual({ old: '1' });
    const { game } = await bridged(fakeApi().api, {}, undefined, storage);
    game.notify('storage.set', { key: '__proto__', value: 'plain' });
    game.notify('storage.set', { key: 'old', value: null });
    await until(() => storage.get('old') === undefined);
    expect(JSON.parse(backing.getItem(gameStorageKey(SLUG))!)).toEqual(JSON.parse('{"__proto__":"plain"}'));
    expect(Object.getPrototypeOf(GameStorage.open(SLUG, store).snapshot())).toBe(Object.prototype);
    expect(GameStorage.open(SLUG, store).get('__proto__')).toBe('plain');
    game.notify('storage.set', { key: null });
    await until(() => storage.size === 0);
    expect(backing.getItem(gameStorageKey(SLUG))).toBe('{}');
  });

  it('reads an unreadable map as empty', () => {
    expect(GameStorage.open(SLUG, memoryStore({ [gameStorageKey(SLUG)]: '{not json' }).store).size).toBe(0);
  });

  it.each([
    ['a key over 256 chars', (s: GameStorage) => s.apply('k'.repeat(257), 'v')],
    ['a value over 64 KiB', (s: GameStorage) => s.apply('k', 'v'.repeat(STORAGE_CAPS.valueChars + 1))],
    ['a 513th key', (s: GameStorage) => {
      for (let i = 0; i < 512; i += 1) expect(s.apply(`k${i}`, '')).toBe(true);
      return s.apply('one-more', '');
    }],
    ['a map over 256 KiB', (s: GameStorage) => {
      for (let i = 0; i < 4; i += 1) expect(s.apply(`k${i}`, 'v'.repeat(65_000))).toBe(true);
      return s.apply('k4', 'v'.repeat(65_000));
    }],
  ])('refuses %s and keeps the map', (_name, write) => {
    const { store, backing } = memoryStore();
    const storage = GameStorage.open(SLUG, store);
    const before = () => backing.getItem(gameStorageKey(SLUG));
    const size = storage.size;
    const stored = before();
    expect(write(storage)).toBe(false);
    if (size === storage.size) expect(before()).toBe(stored);
    expect(JSON.stringify(storage.snapshot()).length).toBeLessThan(300_000);
  });
});
