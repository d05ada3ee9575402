import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
beforeEach(async () => {
  h = await startHarness();
  await h.api.bootstrap();
  h.take();
});
afterEach(async () => {
  expect(h.server.contractFaults).toEqual([]);
  await h.stop();
});

type Api = Harness['api'];
const primedReads: Array<[string, (api: Api) => Promise<unknown>, string]> = [
  ['wallet', (api) => api.wallet(), 'GET /api/v1/wallet'],
  ['petek', (api) => api.petek(), 'GET /api/v1/petek'],
  ['games', (api) => api.games(), 'GET /api/v1/games?limit=100'],
  ['me', (api) => api.me(), 'GET /api/v1/me'],
  ['heroes', (api) => api.heroes(), 'GET /api/v1/heroes'],
  ['dailyClaimable', (api) => api.dailyClaimable(), 'GET /api/v1/rewards'],
  ['eventActive', (api) => api.eventActive(), 'GET /api/v1/config'],
  ['config', (api) => api.config(), 'GET /api/v1/config'],
];

describe('bootstrap cache', () => {
  it.each(primedReads)('%s within 60 s is served without a request, after 61 s from the network', async (_, call, line) => {
    h.server.clock.advance(59_000);
    const cached = await call(h.api);
    expect(h.lines()).toEqual([]);
    h.server.clock.advance(2_000);
    expect(await call(h.api)).toEqual(cached);
    expect(h.lines()).toEqual([line]);
  });

  it('answers the members the operations name', async () => {
    expect(await h.api.dailyClaimable()).toBe(true);
    expect(await h.api.eventActive()).toBe(true);
    expect((await h.api.games()).map((game) => game.slug)).toEqual(['hex-runner']);
    expect((await h.api.heroes()).map((hero) => hero.id)).toEqual(['knight']);
    expect(Object.keys(await h.api.config()).sort()).toEqual(['flags', 'locales']);
    expect(h.lines()).toEqual([]);
  });

  it('each read gets its own copy', async () => {
    const first = await h.api.wallet();
    first.coins = -1;
    expect((await h.api.wallet()).coins).toBe(1000);
  });

  it.each<[string, (api: Api) => Promise<unknown>]>([
    ['POST', (api) => api.resetPetek()],
    ['PUT', (api) => api.putPetek({ pin: ['hex-runner'] })],
    ['PATCH', (api) => api.updateMe({ displayName: 'Ayşe' })],
    ['DELETE', (api) => api.block('mehmet_1', false)],
    ['signOut', (api) => api.signOut()],
    ['adoptSession', (api) => api.adoptSession(null)],
    ['platformSignIn', (api) => api.platformSignIn('steam', { ticket: 'abcdef0123456789' })],
  ])('%s discards it', async (_, write) => {
    await write(h.api);
    h.take();
    await h.api.wallet();
    expect(h.lines()).toContain('GET /api/v1/wallet');
  });

  it('games and gamesPage use different keys', async () => {
    await h.api.games();
    await h.api.gamesPage({});
    await h.api.gamesPage({ cursor: 'c2', category: 'puzzle' });
    expect(h.lines()).toEqual(['GET /api/v1/games?limit=30', 'GET /api/v1/games?cursor=c2&category=puzzle&limit=30']);
  });

  it('a read outside the primed keys goes to the network', async () => {
    await h.api.rewards();
    await h.api.fullConfig();
    expect(h.lines()).toEqual([]);
    await h.api.loadout();
    expect(h.lines()).toEqual(['GET /api/v1/loadout']);
  });
});

describe('feed queries', () => {
  it.each([
    [{ cursor: undefined, following: false }, 'GET /api/v1/discover/feed'],
    [{ following: true }, 'GET /api/v1/discover/feed?following=true'],
    [{ cursor: 'c/2&x', following: true }, 'GET /api/v1/discover/feed?cursor=c%2F2%26x&following=true'],
  ])('%o', async (params, line) => {
    await h.api.feed(params);
    expect(h.lines()).toEqual([line]);
  });
});
