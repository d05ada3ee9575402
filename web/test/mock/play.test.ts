import { afterEach, describe, expect, test, vi } from 'vitest';
import { ApiError, GameNotFound, GameNotPlayable } from '../../src/api/errors';
import { sampleCatalog } from '../../src/petek/catalog';
import { memoryMem, simulated } from './harness';

const PACKS = 'http://127.0.0.1:5174';
const packGame = sampleCatalog.find((game) => game.pack !== undefined)!;
const plainGame = sampleCatalog.find((game) => game.pack === undefined)!;

describe('launch', () => {
  afterEach(() => vi.unstubAllGlobals());

  test('a made game plays the sample that has a pack, under its own slug', async () => {
    const launch = await simulated({ packsOrigin: `${PACKS}/` }).api.gameLaunch('made-7');
    expect(launch).toMatchObject({
      slug: 'made-7',
      title: packGame.card.title,
      packUrl: `${PACKS}/${packGame.pack}/index.html?fyx-game=made-7`,
      gameOrigin: PACKS,
      playerId: 'p_made-7_mock',
      sdk: true,
      coverUrl: packGame.coverUrl,
    });
    expect(launch.caps).toEqual({ storage: 1, skor: 1, analytics: 1, haptics: 1, 'save.cloud': 1, leaderboards: 1 });
  });

  test.each<[string, string, { packsOrigin: string | null }, new (slug: string) => Error]>([
    ['an unknown game', 'no-such-game', { packsOrigin: PACKS }, GameNotFound],
    ['any game without a pack origin', packGame.card.slug, { packsOrigin: null }, GameNotPlayable],
    ['a pack origin that is not a web origin', packGame.card.slug, { packsOrigin: 'javascript:1' }, GameNotPlayable],
    ['a sample without a pack', plainGame.card.slug, { packsOrigin: PACKS }, GameNotPlayable],
  ])('%s cannot be launched', async (_, slug, options, error) => {
    await expect(simulated(options).api.gameLaunch(slug)).rejects.toBeInstanceOf(error);
  });

  test('with the design fixtures a sample without a pack plays from a pack named by its slug', async () => {
    const launch = await simulated({ packsOrigin: PACKS, fixture: true }).api.gameLaunch(plainGame.card.slug);
    expect(launch.packUrl).toBe(`${PACKS}/${plainGame.card.slug}/index.html`);
  });

  test('the pack origin is read once from the development file', async () => {
    const fetch = vi.fn(async () => new Response(JSON.stringify({ packsOrigin: PACKS })));
    vi.stubGlobal('fetch', fetch);
    const { api } = simulated({ packsOrigin: undefined });
    await api.gameLaunch(packGame.card.slug);
    const second = await api.gameLaunch('made-1');
    expect(second.gameOrigin).toBe(PACKS);
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(fetch).toHaveBeenCalledWith('/dev-config.json');
  });

  test('in the desktop shell each pack has an origin of its own at the shell\'s scheme, with no development file', async () => {
    const fetch = vi.fn(async () => new Response(JSON.stringify({ packsOrigin: PACKS })));
    vi.stubGlobal('fetch', fetch);
    vi.stubGlobal('__FYX__', { core: { invoke: vi.fn() }, event: { listen: vi.fn() } });
    const { api } = simulated({ packsOrigin: undefined });
    for (const [slug, query] of [[packGame.card.slug, ''], ['made-3', '?fyx-game=made-3']]) {
      const launch = await api.gameLaunch(slug);
      // As the web view reports a frame's origin in its messages: scheme, "://" and the pack.
      expect(launch.gameOrigin).toBe(`fyxgame://${packGame.pack}`);
      expect(launch.packUrl).toBe(`fyxgame://${packGame.pack}/index.html${query}`);
    }
    expect(fetch).not.toHaveBeenCalled();
  });

  test.each([
    ['a missing file', async () => new Response('not found', { status: 404 })],
    ['an invalid file', async () => new Response('{oops')],
    ['a failed request', async () => Promise.reject(new TypeError('Failed to fetch'))],
  ])('%s means no pack origin', async (_, answer) => {
    vi.stubGlobal('fetch', vi.fn(answer));
    await expect(simulated({ packsOrigin: undefined }).api.gameLaunch(packGame.card.slug)).rejects.toBeInstanceOf(
      GameNotPlayable,
    );
  });
});

test('play sessions are numbered per object', async () => {
  const { api, mem } = simulated();
  expect((await api.playStart('sky-dash')).playSessionId).toBe('ps_1');
  expect(await api.playStart('sky-dash')).toEqual({ playSessionId: 'ps_2', beatEveryS: 10 });
  expect((await simulated({}, mem).api.playStart('sky-dash')).playSessionId).toBe('ps_1');
});

describe('saves', () => {
  test('each write raises the revision and the last one is read back', async () => {
    const { api } = simulated();
    expect(await api.saveLoad('sky-dash', 'main')).toBeNull();
    expect(await api.saveWrite('sky-dash', 'main', { data: 'a', encoding: 'utf8' })).toEqual({ rev: 1 });
    expect(await api.saveWrite('sky-dash', 'main', { data: 'b', encoding: 'utf8', meta: { title: 'Lvl 2' } })).toEqual({
      rev: 2,
    });
    const saved = await api.saveLoad('sky-dash', 'main');
    expect(saved).toMatchObject({ slot: 'main', rev: 2, data: 'b', meta: { title: 'Lvl 2' } });
    expect(await api.saveLoad('sky-dash', 'other')).toBeNull();
  });

  test('a write based on an older revision is refused and keeps the newer save', async () => {
    const { api } = simulated();
    await api.saveWrite('sky-dash', 'main', { data: 'a', encoding: 'utf8' });
    await api.saveWrite('sky-dash', 'main', { data: 'b', encoding: 'utf8', baseRev: 1 });
    const stale = api.saveWrite('sky-dash', 'main', { data: 'old', encoding: 'utf8', baseRev: 1 });
    await expect(stale).rejects.toMatchObject({ code: 'REV_CONFLICT', status: 409 });
    expect((await api.saveLoad('sky-dash', 'main'))?.data).toBe('b');
  });

  test('a save the store refuses is reported, not answered with a new revision', async () => {
    const { api } = simulated({}, memoryMem({}, (key) => key.startsWith('fyx.mock.save.')));
    const write = api.saveWrite('sky-dash', 'main', { data: 'a', encoding: 'utf8' });
    await expect(write).rejects.toBeInstanceOf(ApiError);
    expect(await api.saveLoad('sky-dash', 'main')).toBeNull();
  });
});

describe('leaderboards', () => {
  test('only a higher score becomes the best', async () => {
    const { api } = simulated();
    expect(await api.boardTop('sky-dash', 'distance', 'global', 10)).toEqual([]);
    expect(await api.boardSubmit('sky-dash', 'distance', 120)).toEqual({ accepted: true, rank: 1, best: true });
    expect(await api.boardSubmit('sky-dash', 'distance', 80)).toEqual({ accepted: true, rank: 1, best: false });
    expect(await api.boardSubmit('sky-dash', 'distance', -5)).toMatchObject({ best: false });
    expect(await api.boardTop('sky-dash', 'distance', 'global', 10)).toEqual([
      { rank: 1, score: 120, display: '120', player: { name: 'You', heroId: 'knight', isMe: true } },
    ]);
  });

  test('a first negative score is still a best', async () => {
    expect((await simulated().api.boardSubmit('sky-dash', 'golf', -3)).best).toBe(true);
  });
});
