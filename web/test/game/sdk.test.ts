// The game-side SDK against the real bridge host, over a real MessageChannel.
import { describe, expect, it } from 'vitest';
import { FyxSdkError } from '../../../games/sdk/src/errors';
import { openSession } from '../../../games/sdk/src/session';
import type { GameEventHandlers } from '../../../games/sdk/src/types';
import { BridgeHost } from '../../src/game/bridge';
import { createGameHandlers, type GameApi } from '../../src/game/handlers';
import { GameStorage, gameStorageKey } from '../../src/game/storage';
import { createSafeStorage } from '../../src/base/storage';
import type { SaveRecord } from '../../src/contract';
import { ManualClock } from '../support/clock';
import { memoryBacking } from '../support/doubles';
import { NONCE, SLUG, drain, initContext, until } from './harness';

function savesApi(): GameApi {
  const saves = new Map<string, SaveRecord>();
  return {
    saveLoad: async (_slug, slot) => saves.get(slot) ?? null,
    saveWrite: async (_slug, slot, body) => {
      const rev = (saves.get(slot)?.rev ?? 0) + 1;
      saves.set(slot, { slot, rev, data: body.data, encoding: body.encoding, meta: body.meta ?? {}, updatedAt: 7 });
      return { rev };
    },
    boardSubmit: async () => ({ accepted: true, best: false, rank: 3 }),
    boardTop: async (_slug, board, scope, n) => [{ board, scope, n }] as never,
    gameToken: async () => ({ token: 't', expiresAt: 1 }),
    loadout: async () => ({}) as never,
  };
}

async function connect(handlers: GameEventHandlers = {}, seed: Record<string, string> = { best: '12' }) {
  const { port1, port2 } = new MessageChannel();
  const clock = new ManualClock();
  const backing = memoryBacking({ [gameStorageKey(SLUG)]: JSON.stringify(seed) });
  const storage = GameStorage.open(SLUG, createSafeStorage(() => backing));
  const bridge = createGameHandlers({ api: savesApi(), launch: { slug: SLUG }, storage, hooks: {} });
  const caps = { leaderboards: 1, storage: 1 };
  const host = new BridgeHost({
    port: port1,
    nonce: NONCE,
    game: { id: SLUG, build: '1', kind: 'studio' },
    init: () => ({ ...initContext(caps), storage: storage.snapshot(), layout: { width: 1 } }),
    ...bridge,
    clock,
  });
  const session = await openSession(port2, NONCE, SLUG, handlers);
  return { host, session, storage, clock, close: () => (port1.close(), port2.close()) };
}

describe('the SDK against the bridge host', () => {
  it('acks with its game id and gets the init context', async () => {
    const { session, host, close } = await connect();
    expect(host.acked).toBe(true);
    expect(session.context.game).toEqual({ id: SLUG, build: '1', kind: 'studio', channel: 'live' });
    close();
  });

  it('is refused when its game id is not the launched one', async () => {
    const { port1, port2 } = new MessageChannel();
    new BridgeHost({ port: port1, nonce: NONCE, game: { id: SLUG, build: '1', kind: 'made' }, init: () => initContext({}) });
    const error = await openSession(port2, NONCE, 'someone-else').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(FyxSdkError);
    expect(error).toMatchObject({ name: 'FyxSdkError', code: 'E_DENIED', message: 'game id does not match the launched game', retryable: false });
    port1.close();
    port2.close();
  });

  it('resolves each request with its payload and rejects with the error record', async () => {
    const { session, close } = await connect();
    expect(await session.save.write('slot1', new Uint8Array([9, 8, 7]), { meta: { progress: 0.5 } })).toEqual({ rev: 1 });
    const loaded = await session.save.load('slot1');
    expect([...(loaded!.data as Uint8Array)]).toEqual([9, 8, 7]);
    expect(await session.leaderboards.top('best')).toEqual([{ board: 'best', scope: 'global', n: 10 }]);
    expect(await session.leaderboards.submit('best', 4)).toEqual({ accepted: true, best: false, rank: 3 });
    const refused = await session.request('wallet.balance').catch((e: unknown) => e);
    expect(refused).toMatchObject({ code: 'E_UNSUPPORTED', message: 'wallet is not available here', retryable: false });
    for (let i = 0; i < 19; i += 1) await session.leaderboards.top('best');
    const limited = (await session.leaderboards.top('best').catch((e: unknown) => e)) as FyxSdkError;
    expect(limited.retryable).toBe(true);
    expect((limited.detail as { retryAfterMs: number }).retryAfterMs).toBeGreaterThanOrEqual(1);
    close();
  });

  it('answers an awaited event only after the game handler has finished', async () => {
    let finishPause!: () => void;
    const reasons: string[] = [];
    const { host, clock, close } = await connect({
      pause: (reason) => {
        reasons.push(reason);
        return new Promise<void>((resolve) => (finishPause = resolve));
      },
    });
    let outcome: string | null = null;
    void host.pause('overlay').then((result) => (outcome = result));
    await until(() => reasons.length === 1);
    await drain();
    expect(outcome).toBeNull();
    finishPause();
    await until(() => outcome !== null);
    expect(outcome).toBe('answered');
    expect(clock.now()).toBe(0);
    close();
  });

  it('answers suspend and dispose even without handlers, so closing is quick', async () => {
    const { host, clock, close } = await connect();
    await host.close();
    expect(clock.now()).toBe(0);
    close();
  });

  it('passes layout, audio, network and locale to the game and keeps the context current', async () => {
    const seen: unknown[] = [];
    const { host, session, close } = await connect({
      layout: (layout) => void seen.push(['layout', layout.width]),
      audio: (state) => void seen.push(['audio', state]),
      network: (online) => void seen.push(['network', online]),
      locale: (code) => void seen.push(['locale', code]),
      resume: () => void seen.push(['resume']),
    });
    const extra: unknown[] = [];
    const off = session.on('network', (payload) => void extra.push(payload));
    host.emit('layout', { width: 320 });
    host.emit('audio', { muted: true, volume: 0.5 });
    host.emit('network', { online: false });
    host.emit('locale', 'tr');
    await until(() => seen.length === 4);
    off();
    host.emit('network', { online: true });
    await until(() => seen.length === 5);
    expect(seen).toEqual([
      ['layout', 320],
      ['audio', { muted: true, volume: 0.5 }],
      ['network', false],
      ['locale', 'tr'],
      ['network', true],
    ]);
    expect(extra).toEqual([{ online: false }]);
    expect(session.context.locale).toBe('tr');
    expect(session.context.layout.width).toBe(320);
    close();
  });

  it('keeps a local copy of storage in step with the host', async () => {
    const { session, storage, close } = await connect();
    expect(session.storage.get('best')).toBe('12');
    session.storage.set('best', '40');
    session.storage.set('too-big', 'x'.repeat(70_000));
    session.storage.set('__proto__', 'ok');
    await until(() => storage.get('best') === '40' && storage.get('__proto__') === 'ok');
    expect(session.storage.get('too-big')).toBeNull();
    expect(storage.get('too-big')).toBeUndefined();
    session.storage.remove('best');
    await until(() => storage.get('best') === undefined);
    session.storage.clear();
    await until(() => storage.size === 0);
    expect(session.storage.get('__proto__')).toBeNull();
    close();
  });

  it('reports gameplay to the play meter', async () => {
    const { host, session, close } = await connect();
    session.gameplayStart();
    await until(() => host.skorActive);
    session.gameplayStop();
    await until(() => !host.skorActive);
    close();
  });
});
