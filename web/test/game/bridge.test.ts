import { describe, expect, it } from 'vitest';
import { FyxError } from '../../src/game/errors';
import { acceptsBoot, gateCaps } from '../../src/game/protocol';
import { NONCE, SLUG, ackedHost, drain, startHost, until } from './harness';

const ORIGIN = 'http://127.0.0.1:5174';

describe('boot acceptance', () => {
  const boot = { ch: 'fyx', type: 'boot', proto: 1 };
  const base = { data: boot, origin: ORIGIN, fromFrame: true, sessionExists: false, closed: false };
  it.each([
    ['the first boot from the frame', base, true],
    ['another window', { ...base, fromFrame: false }, false],
    ['another origin', { ...base, origin: 'http://127.0.0.1:5175' }, false],
    ['a second boot', { ...base, sessionExists: true }, false],
    ['a closed mount', { ...base, closed: true }, false],
    ['another channel name', { ...base, data: { ...boot, ch: 'other' } }, false],
    ['another protocol', { ...base, data: { ...boot, proto: 2 } }, false],
    ['another type', { ...base, data: { ...boot, type: 'hello' } }, false],
    ['no data', { ...base, data: null }, false],
  ])('%s', (_name, candidate, accepted) => {
    expect(acceptsBoot(candidate, ORIGIN)).toBe(accepted);
  });
});

describe('ack', () => {
  it.each([
    [{ proto: 2, nonce: NONCE, game: { id: SLUG } }, 'E_VERSION', 'host speaks protocol 1'],
    [{ proto: 1, nonce: 'f'.repeat(32), game: { id: SLUG } }, 'E_DENIED', 'bad nonce'],
    [{ proto: 1, nonce: NONCE, game: { id: 'other' } }, 'E_DENIED', 'game id does not match the launched game'],
    [null, 'E_VERSION', 'host speaks protocol 1'],
  ])('%j is refused', async (payload, code, message) => {
    const { game, host } = startHost();
    const reply = await game.ack(payload);
    expect(reply.error).toEqual({ code, message, retryable: false });
    expect(host.acked).toBe(false);
  });

  it('answers the init context with the launched kind and gated caps, once', async () => {
    const { game, host } = startHost({
      kind: 'made',
      init: () => ({
        session: { id: 'gs_12345678', startedAt: 5 },
        game: { id: SLUG, build: '1', kind: 'studio', channel: 'live' },
        caps: { 'wallet.purchase': 1, storage: 1 },
        audio: { muted: false, volume: 1 },
      }),
    });
    const reply = await game.ack();
    expect(reply.payload.game.kind).toBe('made');
    expect(reply.payload.caps).toEqual({ storage: 1 });
    expect(host.context.sessionId).toBe('gs_12345678');
    const again = await game.ack();
    expect(again.error).toEqual({ code: 'E_BUSY', message: 'already initialised', retryable: false });
  });

  it('serves nothing before ack: requests get E_NOT_READY, notifications are dropped', async () => {
    let loads = 0;
    const { game } = startHost({ notifications: { loading: () => void (loads += 1) }, handlers: { 'player.get': () => ({}) } });
    game.notify('loading', { progress: 0.5 });
    const reply = await game.request('player.get');
    expect(reply.error).toEqual({ code: 'E_NOT_READY', message: 'send ack first', retryable: false });
    expect(loads).toBe(0);
    expect(game.events()).toEqual([]);
  });
});

describe('request processing', () => {
  it('checks in order: selling, capability, rate, validation, handler', async () => {
    const { game } = await ackedHost({ kind: 'made', caps: { leaderboards: 1 } });
    expect((await game.request('wallet.purchase', {})).error?.message).toBe('this game cannot sell items');
    expect((await game.request('wallet.catalog', {})).payload).toEqual([]);
    expect((await game.request('wallet.balance', {})).error).toEqual({
      code: 'E_UNSUPPORTED', message: 'wallet is not available here', retryable: false,
    });
    // An invalid call still counts against the rate limit.
    for (let i = 0; i < 20; i += 1) {
      expect((await game.request('leaderboards.top', { board: 'x', n: 0, scope: 'global' })).error?.message).toBe('n must be 1..100');
    }
    const limited = await game.request('leaderboards.top', { board: 'x', n: 0, scope: 'global' });
    expect(limited.error?.code).toBe('E_LIMIT');
    // Valid, but nothing handles it.
    expect((await game.request('leaderboards.submit', { board: 'best', score: 1 })).error).toEqual({
      code: 'E_UNSUPPORTED', message: 'leaderboards.submit is not available here', retryable: false,
    });
  });

  const V = (field: string, limit: number) => `${field} must be a non-empty string of at most ${limit} chars`;
  it.each([
    ['wallet.purchase', { sku: '' }, V('sku', 64)],
    ['wallet.purchase', { sku: 'x'.repeat(65) }, V('sku', 64)],
    ['wallet.consume', {}, V('entitlementId', 64)],
    ['wallet.claim', { rewardKey: 'Bad-Key' }, 'rewardKey is [a-z0-9_]'],
    ['wallet.claim', { rewardKey: 'ok', receipt: '' }, V('receipt', 512)],
    ['ads.rewarded', { placement: 'x'.repeat(49) }, V('placement', 48)],
    ['ads.rewarded', { placement: 'a.b' }, 'placement is [a-z0-9_]'],
    ['player.token', { audience: 7 }, V('audience', 256)],
    ['ui.openProfile', { handle: '' }, V('handle', 64)],
    ['ui.share', { text: 12 }, 'text must be a string'],
    ['leaderboards.submit', { board: '..', score: 1 }, 'board is [a-z0-9_]'],
    ['leaderboards.submit', { board: 'best', score: Infinity }, 'score must be a finite number'],
    ['leaderboards.submit', { board: 'best', score: '3' }, 'score must be a finite number'],
    ['leaderboards.top', { board: '.', n: 5, scope: 'global' }, 'board is [a-z0-9_]'],
    ['leaderboards.top', { board: 'best', n: 101, scope: 'global' }, 'n must be 1..100'],
    ['leaderboards.top', { board: 'best', n: 1.5, scope: 'global' }, 'n must be 1..100'],
    ['leaderboards.top', { board: 'best', n: 5, scope: 'monthly' }, 'bad scope'],
    ['save.load', {}, 'bad slot name'],
    ['save.load', { slot: 'A' }, 'bad slot name'],
    ['save.write', { slot: 'a', data: 5 }, 'data must be a string or Uint8Array'],
    ['save.write', { slot: 'a', data: '', baseRev: 1.5 }, 'baseRev must be an integer'],
    ['clips.upload', { mime: 3 }, 'bad clip'],
    ['clips.upload', { mime: 'video/webm', media: 'nope' }, 'bad clip'],
  ])('%s %j: "%s"', async (type, payload, message) => {
    const all = { wallet: 1, 'wallet.purchase': 1, 'ads.rewarded': 1, 'game.token': 1, share: 1, leaderboards: 1, 'clips.capture': 1 };
    const { game } = await ackedHost({ caps: all });
    expect((await game.request(type, payload)).error).toEqual({ code: 'E_INVALID', message, retryable: false });
  });

  it('limits a save to 1 MiB and a run to four slots', async () => {
    const { game } = await ackedHost({ handlers: { 'save.write': () => ({ rev: 1 }) } });
    const write = (slot: string, data: string | Uint8Array) => game.request('save.write', { slot, data });
    expect((await write('a', 'é'.repeat(524_288))).payload).toEqual({ rev: 1 });
    expect((await write('b', new Uint8Array(1_048_577))).error).toEqual({
      code: 'E_LIMIT', message: 'a save slot holds at most 1 MiB', retryable: false,
    });
    expect((await write('b', 'x')).payload).toEqual({ rev: 1 });
    expect((await write('c', 'x')).payload).toEqual({ rev: 1 });
    expect((await write('d', 'x')).payload).toEqual({ rev: 1 });
    expect((await write('e', 'x')).error).toEqual({ code: 'E_LIMIT', message: 'at most 4 save slots', retryable: false });
    expect((await write('a', 'again')).payload).toEqual({ rev: 1 });
  });

  it('answers the 21st leaderboards.top within 60 s with E_LIMIT and when to retry', async () => {
    const { game, clock } = await ackedHost({ caps: { leaderboards: 1 }, handlers: { 'leaderboards.top': () => [] } });
    const top = () => game.request('leaderboards.top', { board: 'best', n: 10, scope: 'daily' });
    for (let i = 0; i < 20; i += 1) {
      expect((await top()).payload).toEqual([]);
      clock.advance(1000);
    }
    const refused = await top();
    expect(refused.error).toEqual({
      code: 'E_LIMIT', message: 'leaderboards.top is rate limited', retryable: true, detail: { retryAfterMs: 40_000 },
    });
    clock.advance(40_000);
    expect((await top()).payload).toEqual([]);
  });

  it('turns handler failures into exactly one reply each', async () => {
    const { game, errors } = await ackedHost({
      caps: { skor: 1, loadout: 1 },
      handlers: {
        'player.get': () => {
          throw new Error('database exploded at row 7');
        },
        'skor.get': async () => {
          throw new FyxError('E_OFFLINE', 'offline', true);
        },
        'loadout.get': () => Promise.reject({ code: 'E_CONFLICT', detail: { rev: 3 } }),
        'save.load': () => ({ unsendable: () => 1 }),
      },
    });
    const cases = [
      ['player.get', { code: 'E_INTERNAL', message: 'internal error', retryable: true }],
      ['skor.get', { code: 'E_OFFLINE', message: 'offline', retryable: true }],
      ['loadout.get', { code: 'E_CONFLICT', message: 'E_CONFLICT', retryable: false, detail: { rev: 3 } }],
      ['save.load', { code: 'E_INTERNAL', message: 'internal error', retryable: true }],
    ] as const;
    const ids = cases.map(([type]) => game.post(type, type === 'save.load' ? { slot: 'a' } : {}));
    for (const [index, [, error]] of cases.entries()) expect((await game.replyTo(ids[index]!)).error).toEqual(error);
    await drain();
    for (const id of ids) expect(game.repliesTo(id)).toHaveLength(1);
    expect(errors.map(([, where]) => where)).toEqual(['player.get', 'post']);
  });

  it('answers E_BUSY to a 17th request in flight', async () => {
    const waiting: Array<() => void> = [];
    const { game } = await ackedHost({
      handlers: { 'save.flush': () => new Promise<null>((resolve) => waiting.push(() => resolve(null))) },
    });
    const ids = Array.from({ length: 17 }, () => game.post('save.flush'));
    const busy = await game.replyTo(ids[16]!);
    expect(busy.error).toEqual({ code: 'E_BUSY', message: 'too many requests in flight', retryable: true });
    for (const release of waiting) release();
    for (const id of ids.slice(0, 16)) expect((await game.replyTo(id)).payload).toBeNull();
  });

  it('ignores malformed envelopes and unknown types', async () => {
    let calls = 0;
    const { game } = await ackedHost({ handlers: { 'player.get': () => (calls += 1) } });
    const before = game.received.length;
    game.send({ v: 2, type: 'player.get', id: 'x' });
    game.send({ v: 1, type: 'player.get', id: 7 });
    game.send({ v: 1, type: 'no.such', id: 'y' });
    game.send('player.get');
    await drain();
    expect(game.received.length).toBe(before);
    expect(calls).toBe(0);
  });
});

describe('modals and pause', () => {
  it('keeps one modal open, pauses once, mutes around an ad and restores the audio', async () => {
    let finishAd!: (value: unknown) => void;
    const { game, host } = await ackedHost({
      caps: { 'ads.rewarded': 1, share: 1 },
      handlers: { 'ads.rewarded': () => new Promise((resolve) => (finishAd = resolve)), 'ui.share': () => ({ shared: true }) },
    });
    const ad = game.post('ads.rewarded', { placement: 'extra_life' });
    await until(() => game.events('pause').length === 1);
    expect(game.events('pause')[0]!.payload).toEqual({ reason: 'ad' });
    game.answer(game.events('pause')[0]!);
    await until(() => game.events('audio').length === 1);
    expect(game.events('audio')[0]!.payload).toEqual({ muted: true, volume: 0.8 });

    expect((await game.request('ui.share', { text: 'hi' })).error).toEqual({
      code: 'E_BUSY', message: 'ads.rewarded is open', retryable: true,
    });
    // The page going to the background during the ad does not pause the game a second time.
    expect(await host.pause('background')).toBe('answered');
    finishAd({ rewarded: true });
    expect((await game.replyTo(ad)).payload).toEqual({ rewarded: true });
    expect(game.events('audio')[1]!.payload).toEqual({ muted: false, volume: 0.8 });
    expect(game.events('resume')).toHaveLength(0);
    host.resume();
    await until(() => game.events('resume').length === 1);
    expect(game.events('pause')).toHaveLength(1);
  });

  it('redelivers unconsumed entitlements after ack and after each resume', async () => {
    const list = [{ id: 'e1', consumed: false }, { id: 'e2', consumed: true }];
    const { game, host } = await ackedHost({ caps: { wallet: 1 }, handlers: { 'wallet.entitlements': () => list } });
    await until(() => game.events('entitlements').length === 1);
    expect(game.events('entitlements')[0]!.payload).toEqual([{ id: 'e1', consumed: false }]);
    void host.pause('overlay');
    host.resume();
    await until(() => game.events('entitlements').length === 2);
  });
});

describe('awaited events', () => {
  it('closes a game that never answers in about 3 s', async () => {
    const { game, host, clock } = await ackedHost();
    let closed = false;
    void host.close().then(() => (closed = true));
    await until(() => game.events('suspend').length === 1);
    expect(game.events('suspend')[0]!.payload).toEqual({ deadlineMs: 1000 });
    clock.advance(999);
    await drain();
    expect(game.events('dispose')).toHaveLength(0);
    clock.advance(1);
    await until(() => game.events('dispose').length === 1);
    clock.advance(1999);
    await drain();
    expect(closed).toBe(false);
    clock.advance(1);
    await until(() => closed);
    expect(clock.now()).toBe(3000);
  });

  it('waits 500 ms for a pause and ends early when answered', async () => {
    const { game, host, clock } = await ackedHost();
    const first = host.pause('background');
    await until(() => game.events('pause').length === 1);
    clock.advance(500);
    expect(await first).toBe('timeout');
    host.resume();
    const second = host.pause('overlay');
    await until(() => game.events('pause').length === 2);
    game.answer(game.events('pause')[1]!);
    expect(await second).toBe('answered');
  });

  it('kill ends waiting at once and silences the session', async () => {
    const { game, host, kills, clock } = await ackedHost({ handlers: { 'player.get': () => ({}) } });
    const suspended = host.suspend();
    await until(() => game.events('suspend').length === 1);
    host.kill('crashed');
    expect(await suspended).toBe('answered');
    expect(kills).toEqual(['crashed']);
    expect(clock.pending).toBe(0);
    const count = game.received.length;
    game.post('player.get');
    await drain();
    expect(game.received.length).toBe(count);
  });

  it('kills the session when the kill switch says so', async () => {
    let off = false;
    const { game, host, kills } = await ackedHost({ killSwitch: () => off });
    off = true;
    game.notify('ready');
    await until(() => host.isKilled);
    expect(kills).toEqual(['kill switch']);
  });
});

describe('play meter through the bridge', () => {
  it('counts gameplay only while visible and not paused', async () => {
    const { game, host, clock, skor } = await ackedHost({ skorIntervalMs: 10_000 });
    game.notify('gameplay.start');
    await until(() => host.skorActive);
    clock.advance(10_000);
    expect(skor).toEqual([10]);
    clock.advance(2_500);
    host.setVisible(false);
    expect(skor).toEqual([10, 2.5]);
    clock.advance(60_000);
    host.setVisible(true);
    void host.pause('overlay');
    clock.advance(60_000);
    host.resume();
    clock.advance(1_250);
    game.notify('gameplay.stop');
    await until(() => !host.skorActive);
    expect(skor).toEqual([10, 2.5, 1.3]);
  });
});

describe('notifications', () => {
  it('drops storage.set beyond 200 in 10 s and with bad shapes', async () => {
    const seen: unknown[] = [];
    const { game } = await ackedHost({ notifications: { 'storage.set': (payload) => void seen.push(payload) } });
    game.notify('storage.set', { key: 1, value: 'x' });
    game.notify('storage.set', { key: 'k', value: 2 });
    // The two malformed ones still count against the window.
    for (let i = 0; i < 200; i += 1) game.notify('storage.set', { key: `k${i}`, value: 'v' });
    await until(() => seen.length === 198);
    await drain();
    expect(seen).toHaveLength(198);
    expect(seen.at(-1)).toEqual({ key: 'k197', value: 'v' });
  });

  it('contains a failing notification handler', async () => {
    const { game, errors } = await ackedHost({
      notifications: {
        ready: () => {
          throw new Error('boom');
        },
      },
    });
    game.notify('ready');
    await until(() => errors.length === 1);
    expect(errors[0]![1]).toBe('ready');
  });
});

describe('capability gating', () => {
  it('removes selling from all but studio games', () => {
    expect(gateCaps({ 'wallet.purchase': 1, wallet: 1 }, 'uploaded')).toEqual({ wallet: 1 });
    expect(gateCaps({ 'wallet.purchase': 1 }, 'studio')).toEqual({ 'wallet.purchase': 1 });
  });
});
