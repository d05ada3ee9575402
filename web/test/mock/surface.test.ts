import { describe, expect, test } from 'vitest';
import { createHttpApi } from '../../src/api';
import { isApiError } from '../../src/api/errors';
import { records, routeFor, type RecordName, type z } from '../../src/contract';
import type { SimulatedApi } from '../../src/mock';
import { memoryMem, simulated } from './harness';

test('the simulated backend offers the HTTP client operations, less the online-only ones, plus reset and _state', () => {
  const http = createHttpApi({ fetch: () => Promise.reject(new Error('offline')), store: { get: () => null, set() {}, del() {} } });
  const onlineOnly = ['bootstrap', 'platformSignIn', 'adoptSession', 'pushToken', 'adStart', 'adComplete', 'adRedeem'];
  const expected = [...Object.keys(http).filter((name) => !onlineOnly.includes(name)), 'reset', '_state'];
  expect(Object.keys(simulated().api).sort()).toEqual(expected.sort());
});

// Each answer is put back into the record of its route, where the client unwraps a member.
type Wrap = (answer: unknown) => unknown;
type Case = readonly [name: string, method: string, path: string, call: (api: SimulatedApi) => Promise<unknown>, wrap?: Wrap];
const member = (key: string): Wrap => (answer) => ({ [key]: answer });
const items = member('items');

const adult = 2000;
const pack = (api: SimulatedApi) => api.gemPacks().then(({ packs }) => packs[0]!.id);
const sha = 'a'.repeat(64);

// Ordered so that later reads have something to show: a make, a game, a clip, a mount.
const cases: readonly Case[] = [
  ['setBirthYear', 'POST', '/api/v1/me/birth-year', (api) => api.setBirthYear(adult)],
  ['consent', 'POST', '/api/v1/me/consent', (api) => api.consent('ai')],
  ['updateMe', 'PATCH', '/api/v1/me', (api) => api.updateMe({ displayName: 'Ada', kunye: { title: 'Runner' } })],
  ['pickHero', 'POST', '/api/v1/me/hero', (api) => api.pickHero('wizard')],
  ['me', 'GET', '/api/v1/me', (api) => api.me()],
  ['heroes', 'GET', '/api/v1/heroes', (api) => api.heroes(), member('heroes')],
  ['photoTicket', 'POST', '/api/v1/me/photo', (api) => api.photoTicket('image/png', 1000)],
  ['profile', 'GET', '/api/v1/users/sample_a', (api) => api.profile('sample_a')],
  ['own profile', 'GET', '/api/v1/users/me_', (api) => api.profile(api._state().me.handle)],
  ['follow', 'POST', '/api/v1/follows/sample_c', (api) => api.follow('sample_c', true)],
  ['followers', 'GET', '/api/v1/users/x/followers', (api) => api.followers('x')],
  ['following', 'GET', '/api/v1/users/x/following', (api) => api.following('x')],
  ['blocks', 'GET', '/api/v1/blocks', (api) => api.blocks()],
  ['feed', 'GET', '/api/v1/discover/feed', (api) => api.feed({})],
  ['following feed', 'GET', '/api/v1/discover/feed', (api) => api.feed({ following: true })],
  ['userClips', 'GET', '/api/v1/users/sample_a/clips', (api) => api.userClips('sample_a')],
  ['clipCreate', 'POST', '/api/v1/clips', (api) =>
    api.clipCreate({ gameSlug: 'sky-dash', contentType: 'video/mp4', bytes: 9_000_000, durationS: 12, source: 'upload' })],
  ['clipComplete', 'POST', '/api/v1/clips/c1/complete', (api) => api.clipComplete('c1', 'up1', [{ n: 1, etag: '"e"' }], 'Mine')],
  ['clip', 'GET', '/api/v1/clips/c1', (api) => api.clip('c1')],
  ['likeClip', 'POST', '/api/v1/clips/c1/like', (api) => api.likeClip('c1', true)],
  ['categories', 'GET', '/api/v1/discover/categories', (api) => api.categories()],
  ['gamesPage', 'GET', '/api/v1/games', (api) => api.gamesPage({ category: 'puzzle' })],
  ['gamePublic', 'GET', '/api/v1/games/sky-dash', (api) => api.gamePublic('sky-dash')],
  ['openConversation', 'POST', '/api/v1/conversations', (api) => api.openConversation('sample_c')],
  ['sendMessage', 'POST', '/api/v1/conversations/c-sample_c/messages', (api) => api.sendMessage('c-sample_c', 'hi', 'idem-key-0001')],
  ['conversations', 'GET', '/api/v1/conversations', (api) => api.conversations(), items],
  ['messages', 'GET', '/api/v1/conversations/c-sample_a/messages', (api) => api.messages('c-sample_a')],
  ['report', 'POST', '/api/v1/reports', (api) => api.report({ target: { type: 'user', id: 'sample_d' }, reason: 'spam', text: '' })],
  ['notifications', 'GET', '/api/v1/notifications', (api) => api.notifications(), items],
  ['notifPrefs', 'GET', '/api/v1/settings/notifications', (api) => api.notifPrefs()],
  ['setNotifPrefs', 'PUT', '/api/v1/settings/notifications', (api) =>
    api.setNotifPrefs({ categories: { marketing: true }, quietHours: { start: '22:00', end: '07:00' } })],
  ['rewards', 'GET', '/api/v1/rewards', (api) => api.rewards()],
  ['claimFirstOpen', 'POST', '/api/v1/rewards/first-open', (api) =>
    api._state().rewards.firstOpenClaimed ? api.claimDaily('UTC', '2031-01-01') : api.claimFirstOpen()],
  ['claimDaily', 'POST', '/api/v1/rewards/daily', (api) => api.claimDaily('UTC', '2031-01-02')],
  ['missions', 'GET', '/api/v1/missions', (api) => api.missions(), items],
  ['claimMission', 'POST', '/api/v1/missions/x/claim', async (api) => api.claimMission((await api.missions())[1]!.id)],
  ['gemPacks', 'GET', '/api/v1/store/gem-packs', (api) => api.gemPacks()],
  ['iapGoogle', 'POST', '/api/v1/iap/google', async (api) => api.iapGoogle(await pack(api), 'google-token-0001')],
  ['iapApple', 'POST', '/api/v1/iap/apple', async (api) => api.iapApple(await pack(api), 'apple-transaction-0001')],
  ['iapRestore', 'POST', '/api/v1/iap/restore', (api) => api.iapRestore('google', []), member('grants')],
  ['makeQuote', 'GET', '/api/v1/make/quote', (api) => api.makeQuote()],
  ['makeCreate', 'POST', '/api/v1/make', (api) => api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0001')],
  ['makeGet', 'GET', '/api/v1/make/x', async (api) => api.makeGet(api._state().makes.at(-1)!.id)],
  ['makeEdit', 'POST', '/api/v1/make/x/edit', async (api) => api.makeEdit(api._state().makes.at(-1)!.id, 'A dog', 'idem-edit-0001')],
  ['makeList', 'GET', '/api/v1/make', (api) => api.makeList(), items],
  ['uploadCreate', 'POST', '/api/v1/uploads', (api) => api.uploadCreate({ kind: 'pack', contentType: 'application/zip', bytes: 10, sha256: sha })],
  ['uploadComplete', 'POST', '/api/v1/uploads/up1/complete', (api) =>
    api.uploadComplete('up1', { title: 'Hi!', category: 'puzzle', description: '', iconUploadId: 'up2', screenshotUploadIds: [] })],
  ['submitGame', 'POST', '/api/v1/me/games/hix/submit', (api) => api.submitGame('hix')],
  ['myGames', 'GET', '/api/v1/me/games', (api) => api.myGames(), items],
  ['inventory', 'GET', '/api/v1/inventory', (api) => api.inventory(), items],
  ['invite', 'POST', '/api/v1/invites', (api) => api.invite()],
];

const schemaOf = (method: string, path: string): z.ZodType => {
  const res = routeFor(method, path)?.res;
  if (!res || res === 'binary' || res === 'text') throw new Error(`no record for ${method} ${path}`);
  return records[res as RecordName];
};

describe.each([
  ['without fixtures', {}],
  ['with the design fixtures', { fixture: true }],
])('%s', (_, options) => {
  // The clock is a day past the made job's start, so every make is done when read.
  test('every answer parses with the response record of its route', async () => {
    const { api } = simulated(options);
    for (const [name, method, path, call, wrap = (answer: unknown) => answer] of cases) {
      const result = schemaOf(method, path).safeParse(wrap(await call(api)));
      expect({ name, issues: result.error?.issues ?? [] }).toEqual({ name, issues: [] });
    }
  });

  test('operations without a record answer nothing, a hash route or an ETag', async () => {
    const { api } = simulated(options);
    await api.setBirthYear(adult);
    expect(await api.checkoutUrl(await pack(api), '/store', '/store')).toMatch(/^#\/store\?paid=/);
    expect(await api.upload({ method: 'PUT', url: 'https://uploads.mock.invalid/up1' }, 'abc')).toBe('"etag-3"');
    const nothing = [
      api.block('sample_d', true), api.deleteMessage('m_a1'), api.markSeen('all'), api.redeemInvite('AXS2D1G'),
      api.deleteClip('clip1'), api.signOut(), api.deleteAccount(),
    ];
    expect(await Promise.all(nothing)).toEqual(nothing.map(() => undefined));
    const token: unknown = await api.gameToken('sky-dash', 'x').catch((err: unknown) => err);
    expect(isApiError(token, 'UNSUPPORTED') && token.status).toBe(501);
  });

  test('the loadout parses with its route record', async () => {
    const { api } = simulated(options);
    const result = schemaOf('GET', '/api/v1/loadout').safeParse(await api.loadout());
    expect(result.error?.issues ?? []).toEqual([]);
  });
});

test('a stored account keeps answering valid records after a reload', async () => {
  const mem = memoryMem();
  const first = simulated({ fixture: true }, mem).api;
  await first.setBirthYear(adult);
  await first.makeCreate('A cat in space', 'hizli', true, 'idem-make-0002');
  const { api } = simulated({}, mem);
  const result = records.makeList.safeParse({ items: await api.makeList() });
  expect(result.error?.issues ?? []).toEqual([]);
  expect(api._state().me.birthYear).toBe(adult);
});
