// Drives every client operation against the contract test server and checks
// each request against the route table: method and route, records, headers,
// and the member of the answer the operation returns.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { routeSchemas, z } from '../../src/contract';
import { startHarness, type Harness } from './harness';
import type { LoggedRequest } from './server/contract-server';

type Api = Harness['api'];
// The server's JSON, shaped per route.
type Answer = any;

/** Ids handed out by earlier operations and used by later ones. */
const ctx = { clipId: '', uploadId: '', iconUploadId: '' };

interface Case {
  op: keyof Api;
  call: (api: Api) => Promise<unknown>;
  route: string;
  /** The member of the answer the operation returns; `undefined` for operations that return nothing. */
  member?: (answer: Answer) => unknown;
  check?: (result: Answer) => void;
}

const whole = (answer: Answer) => answer;
const ticketUpload = async (api: Api, kind: 'pack' | 'icon') => {
  const ticket = await api.uploadCreate({
    kind,
    contentType: kind === 'pack' ? 'application/zip' : 'image/png',
    bytes: 4,
    sha256: 'a'.repeat(64),
  });
  await api.upload(ticket, new Uint8Array([1, 2, 3, 4]));
  return ticket;
};

const cases: Case[] = [
  // Session and account.
  { op: 'me', call: (api) => api.me(), route: 'GET /api/v1/me', member: whole },
  { op: 'updateMe', call: (api) => api.updateMe({ displayName: 'Ayşe', kunye: { title: 'Hex' } }), route: 'PATCH /api/v1/me', member: whole },
  { op: 'setBirthYear', call: (api) => api.setBirthYear(1990), route: 'POST /api/v1/me/birth-year', member: whole },
  { op: 'consent', call: (api) => api.consent('ai'), route: 'POST /api/v1/me/consent', member: whole },
  { op: 'profile', call: (api) => api.profile('ayse_k'), route: 'GET /api/v1/users/:handle', member: whole },
  { op: 'heroes', call: (api) => api.heroes(), route: 'GET /api/v1/heroes', member: (a) => a.heroes },
  { op: 'pickHero', call: (api) => api.pickHero('ninja'), route: 'POST /api/v1/me/hero', member: whole },
  { op: 'inventory', call: (api) => api.inventory(), route: 'GET /api/v1/inventory', member: (a) => a.items },
  { op: 'loadout', call: (api) => api.loadout(), route: 'GET /api/v1/loadout', member: whole },
  { op: 'equipMount', call: (api) => api.equipMount('mount_bee'), route: 'PUT /api/v1/loadout', member: whole },
  { op: 'photoTicket', call: (api) => api.photoTicket('image/webp', 1000), route: 'POST /api/v1/me/photo', member: whole },
  { op: 'pushToken', call: (api) => api.pushToken('push-token-0001', 'ios'), route: 'PUT /api/v1/push-tokens' },
  { op: 'config', call: (api) => api.config(), route: 'GET /api/v1/config', member: (a) => ({ flags: a.flags, locales: a.locales }) },
  { op: 'fullConfig', call: (api) => api.fullConfig(), route: 'GET /api/v1/config', member: whole },
  { op: 'ping', call: (api) => api.ping(), route: 'GET /api/v1/health', check: (result) => expect(result).toBe(true) },
  // Home and catalogue.
  { op: 'wallet', call: (api) => api.wallet(), route: 'GET /api/v1/wallet', member: whole },
  { op: 'petek', call: (api) => api.petek(), route: 'GET /api/v1/petek', member: whole },
  { op: 'putPetek', call: (api) => api.putPetek({ remove: ['old-game'], order: ['hex-runner'] }), route: 'PUT /api/v1/petek', member: whole },
  { op: 'resetPetek', call: (api) => api.resetPetek(), route: 'POST /api/v1/petek/reset', member: whole },
  { op: 'games', call: (api) => api.games(), route: 'GET /api/v1/games', member: (a) => a.items },
  { op: 'gamesPage', call: (api) => api.gamesPage({ cursor: 'c2', category: 'puzzle' }), route: 'GET /api/v1/games', member: whole },
  { op: 'gamePublic', call: (api) => api.gamePublic('hex-runner'), route: 'GET /api/v1/games/:slug', member: whole },
  { op: 'categories', call: (api) => api.categories(), route: 'GET /api/v1/discover/categories', member: whole },
  { op: 'dailyClaimable', call: (api) => api.dailyClaimable(), route: 'GET /api/v1/rewards', member: (a) => a.claimedToday === false },
  { op: 'eventActive', call: (api) => api.eventActive(), route: 'GET /api/v1/config', member: (a) => a.flags.events === true },
  // Play.
  {
    op: 'gameLaunch',
    call: (api) => api.gameLaunch('hex-runner'),
    route: 'GET /api/v1/games/:slug/launch',
    check: (info) =>
      expect(info).toEqual({
        slug: 'hex-runner',
        title: 'Altıgen Koşucu',
        kind: 'studio',
        orientation: 'portrait',
        iconUrl: null,
        packUrl: 'https://hex-runner.games.fyx.example/v7/index.html',
        gameOrigin: 'https://hex-runner.games.fyx.example',
        build: '1.0.0+7',
        sdk: true,
        caps: { 'save.cloud': 1, leaderboards: 1 },
        playerId: 'gp_42',
      }),
  },
  { op: 'playStart', call: (api) => api.playStart('hex-runner'), route: 'POST /api/v1/play/start', member: whole },
  { op: 'playHeartbeat', call: (api) => api.playHeartbeat('ps_1', 30, true), route: 'POST /api/v1/play/heartbeat' },
  { op: 'playEnd', call: (api) => api.playEnd('ps_1', 12), route: 'POST /api/v1/play/end' },
  { op: 'saveWrite', call: (api) => api.saveWrite('hex-runner', 'slot_1', { data: 'hello', encoding: 'utf8', baseRev: 0 }), route: 'PUT /api/v1/games/:slug/saves/:slot', member: whole },
  { op: 'saveLoad', call: (api) => api.saveLoad('hex-runner', 'slot_1'), route: 'GET /api/v1/games/:slug/saves/:slot', member: (a) => a.record, check: (record) => expect(record).toMatchObject({ rev: 1, data: 'hello' }) },
  { op: 'boardSubmit', call: (api) => api.boardSubmit('hex-runner', 'best', 420, 'idem-key-0001'), route: 'POST /api/v1/games/:slug/leaderboards/:board', member: whole },
  { op: 'boardTop', call: (api) => api.boardTop('hex-runner', 'best', 'global', 10), route: 'GET /api/v1/games/:slug/leaderboards/:board', member: (a) => a.entries, check: (entries) => expect(entries).toMatchObject([{ rank: 1, score: 420 }]) },
  { op: 'gameToken', call: (api) => api.gameToken('hex-runner', 'https://api.hex-runner.example'), route: 'POST /api/v1/token', member: whole },
  // Economy.
  { op: 'rewards', call: (api) => api.rewards(), route: 'GET /api/v1/rewards', member: whole },
  { op: 'claimFirstOpen', call: (api) => api.claimFirstOpen(), route: 'POST /api/v1/rewards/first-open', member: whole },
  { op: 'claimDaily', call: (api) => api.claimDaily('Europe/Istanbul', '2025-10-09'), route: 'POST /api/v1/rewards/daily', member: whole },
  { op: 'missions', call: (api) => api.missions(), route: 'GET /api/v1/missions', member: (a) => a.items },
  { op: 'claimMission', call: (api) => api.claimMission('m_1'), route: 'POST /api/v1/missions/:id/claim', member: whole },
  { op: 'gemPacks', call: (api) => api.gemPacks(), route: 'GET /api/v1/store/gem-packs', member: whole },
  { op: 'checkoutUrl', call: (api) => api.checkoutUrl('example.fyx.gems_100', '/store?ok=1', '/store'), route: 'POST /api/v1/stripe/checkout', member: (a) => a.url },
  { op: 'iapApple', call: (api) => api.iapApple('example.fyx.gems_100', 'signed-transaction-0001'), route: 'POST /api/v1/iap/apple', member: whole },
  { op: 'iapGoogle', call: (api) => api.iapGoogle('example.fyx.gems_100', 'purchase-token-0001', 'GPA.1'), route: 'POST /api/v1/iap/google', member: whole },
  { op: 'iapRestore', call: (api) => api.iapRestore('google', [{ productId: 'example.fyx.gems_100', token: 'token-0001' }]), route: 'POST /api/v1/iap/restore', member: (a) => a.grants },
  { op: 'adStart', call: (api) => api.adStart({ placement: 'daily_bonus', network: 'levelplay' }), route: 'POST /api/v1/ads/rewarded/start', member: whole },
  { op: 'adComplete', call: (api) => api.adComplete({ adSessionId: 'ad_1', network: 'levelplay' }), route: 'POST /api/v1/ads/rewarded/complete', member: whole },
  { op: 'adRedeem', call: (api) => api.adRedeem({ receipt: 'receipt-0001' }), route: 'POST /api/v1/ads/rewarded/redeem', member: whole },
  // Social, clips and messages.
  { op: 'feed', call: (api) => api.feed({ following: true }), route: 'GET /api/v1/discover/feed', member: whole },
  { op: 'userClips', call: (api) => api.userClips('ayse_k', 'c2'), route: 'GET /api/v1/users/:handle/clips', member: whole },
  {
    op: 'clipCreate',
    call: async (api) => {
      const ticket = await api.clipCreate({ gameSlug: 'hex-runner', contentType: 'video/mp4', bytes: 1000, durationS: 12, source: 'upload' });
      ctx.clipId = ticket.clipId;
      return ticket;
    },
    route: 'POST /api/v1/clips',
    member: whole,
  },
  { op: 'clipComplete', call: (api) => api.clipComplete(ctx.clipId, 'mp_1', [{ n: 1, etag: '"e1"' }], 'Best run'), route: 'POST /api/v1/clips/:id/complete', member: whole },
  { op: 'clip', call: (api) => api.clip(ctx.clipId), route: 'GET /api/v1/clips/:id', member: whole, check: (clip) => expect(clip).toMatchObject({ title: 'Best run', status: 'processing' }) },
  { op: 'likeClip', call: (api) => api.likeClip(ctx.clipId, true), route: 'POST /api/v1/clips/:id/like', member: whole, check: (state) => expect(state).toEqual({ liked: true, likes: 1 }) },
  { op: 'likeClip', call: (api) => api.likeClip(ctx.clipId, false), route: 'DELETE /api/v1/clips/:id/like', member: whole, check: (state) => expect(state).toEqual({ liked: false, likes: 0 }) },
  { op: 'deleteClip', call: (api) => api.deleteClip(ctx.clipId), route: 'DELETE /api/v1/clips/:id' },
  { op: 'follow', call: (api) => api.follow('mehmet_1', true), route: 'POST /api/v1/follows/:handle', member: whole },
  { op: 'follow', call: (api) => api.follow('mehmet_1', false), route: 'DELETE /api/v1/follows/:handle', member: whole },
  { op: 'followers', call: (api) => api.followers('ayse_k'), route: 'GET /api/v1/users/:handle/followers', member: whole },
  { op: 'following', call: (api) => api.following('ayse_k', 'c2'), route: 'GET /api/v1/users/:handle/following', member: whole },
  { op: 'block', call: (api) => api.block('mehmet_1', true), route: 'POST /api/v1/blocks/:handle' },
  { op: 'blocks', call: (api) => api.blocks(), route: 'GET /api/v1/blocks', member: whole, check: (list) => expect(list).toMatchObject({ items: [{ handle: 'mehmet_1' }], next: null }) },
  { op: 'block', call: (api) => api.block('mehmet_1', false), route: 'DELETE /api/v1/blocks/:handle' },
  { op: 'conversations', call: (api) => api.conversations(), route: 'GET /api/v1/conversations', member: (a) => a.items },
  { op: 'openConversation', call: (api) => api.openConversation('mehmet_1'), route: 'POST /api/v1/conversations', member: whole },
  { op: 'messages', call: (api) => api.messages('conv_1'), route: 'GET /api/v1/conversations/:id/messages', member: whole },
  { op: 'sendMessage', call: (api) => api.sendMessage('conv_1', 'gg!', 'idem-key-0002'), route: 'POST /api/v1/conversations/:id/messages', member: whole },
  { op: 'deleteMessage', call: (api) => api.deleteMessage('msg_1'), route: 'DELETE /api/v1/messages/:id' },
  { op: 'report', call: (api) => api.report({ target: { type: 'clip', id: 'clip_1' }, reason: 'spam' }), route: 'POST /api/v1/reports', member: whole },
  { op: 'notifications', call: (api) => api.notifications(), route: 'GET /api/v1/notifications', member: (a) => a.items },
  { op: 'markSeen', call: (api) => api.markSeen(['n_1']), route: 'POST /api/v1/notifications/seen' },
  { op: 'notifPrefs', call: (api) => api.notifPrefs(), route: 'GET /api/v1/settings/notifications', member: whole },
  { op: 'setNotifPrefs', call: (api) => api.setNotifPrefs({ categories: { marketing: false }, quietHours: null }), route: 'PUT /api/v1/settings/notifications', member: whole },
  { op: 'invite', call: (api) => api.invite(), route: 'POST /api/v1/invites', member: whole },
  { op: 'redeemInvite', call: (api) => api.redeemInvite('ABC123'), route: 'POST /api/v1/invites/redeem' },
  // Make and publish.
  { op: 'makeQuote', call: (api) => api.makeQuote(), route: 'GET /api/v1/make/quote', member: whole },
  { op: 'makeList', call: (api) => api.makeList(), route: 'GET /api/v1/make', member: (a) => a.items },
  { op: 'makeCreate', call: (api) => api.makeCreate('a bee that dodges honey', 'hizli', true, 'idem-key-0003'), route: 'POST /api/v1/make', member: whole },
  { op: 'makeGet', call: (api) => api.makeGet('mk_1'), route: 'GET /api/v1/make/:id', member: whole },
  { op: 'makeEdit', call: (api) => api.makeEdit('mk_1', 'make it faster', 'idem-key-0004'), route: 'POST /api/v1/make/:id/edit', member: whole },
  { op: 'makePublish', call: (api) => api.makePublish('mk_1'), route: 'POST /api/v1/make/:id/publish', member: whole },
  {
    op: 'uploadCreate',
    call: async (api) => {
      ctx.iconUploadId = (await ticketUpload(api, 'icon')).uploadId;
      const ticket = await ticketUpload(api, 'pack');
      ctx.uploadId = ticket.uploadId;
      return ticket;
    },
    route: 'POST /api/v1/uploads',
    member: whole,
  },
  {
    op: 'uploadComplete',
    call: (api) => api.uploadComplete(ctx.uploadId, { title: 'Bee Dash', category: 'arcade', iconUploadId: ctx.iconUploadId }),
    route: 'POST /api/v1/uploads/:id/complete',
    member: whole,
  },
  { op: 'myGames', call: (api) => api.myGames(), route: 'GET /api/v1/me/games', member: (a) => a.items },
  { op: 'submitGame', call: (api) => api.submitGame('bee-dash'), route: 'POST /api/v1/me/games/:slug/submit', member: whole },
  // Last: the account is gone afterwards.
  { op: 'deleteAccount', call: (api) => api.deleteAccount(), route: 'DELETE /api/v1/me' },
];

/** Routes reached by session handling rather than by one operation's table entry. */
const sessionFlows = async (api: Api) => {
  await api.bootstrap();
  await api.adoptSession(null);
  await api.bootstrap();
  for (const provider of ['gamecenter', 'playgames', 'apple', 'google', 'steam'] as const) {
    await api.signOut();
    await api.wallet();
    await signIn(api, provider);
  }
  // Past the access token's end: the next call renews the session first.
  clock().advance(16 * 60_000);
  await api.wallet();
};

const signInFields = {
  steam: { ticket: 'abcdef0123456789' },
  gamecenter: {
    teamPlayerId: 'T:1',
    bundleId: 'example.fyx',
    publicKeyUrl: 'https://static.gc.example/key.cer',
    signature: 'c2ln',
    salt: 'c2FsdA',
    timestamp: 1_760_000_000_000,
  },
  playgames: { serverAuthCode: 'auth-code-0001' },
  apple: { idToken: 'apple-id-token-0001', nonce: 'n1' },
  google: { idToken: 'google-id-token-0001' },
};
const signIn = <P extends keyof typeof signInFields>(api: Api, provider: P) =>
  api.platformSignIn(provider, signInFields[provider] as never);

// Routes of the table whose caller is a client operation (or the session itself).
const clientRoutes = [
  'GET /api/v1/health', 'GET /api/v1/config', 'POST /api/v1/auth/guest', 'POST /api/v1/auth/gamecenter',
  'POST /api/v1/auth/playgames', 'POST /api/v1/auth/steam', 'POST /api/v1/auth/apple', 'POST /api/v1/auth/google',
  'POST /api/v1/auth/refresh', 'GET /api/v1/me', 'PATCH /api/v1/me', 'POST /api/v1/me/birth-year',
  'POST /api/v1/me/consent', 'DELETE /api/v1/me', 'POST /api/v1/token', 'GET /api/v1/users/:handle',
  'GET /api/v1/wallet', 'GET /api/v1/store/gem-packs', 'POST /api/v1/iap/apple', 'POST /api/v1/iap/google',
  'POST /api/v1/iap/restore', 'POST /api/v1/stripe/checkout', 'GET /api/v1/games/:slug/launch',
  'POST /api/v1/play/start', 'POST /api/v1/play/heartbeat', 'POST /api/v1/play/end',
  'GET /api/v1/games/:slug/saves/:slot', 'PUT /api/v1/games/:slug/saves/:slot',
  'POST /api/v1/games/:slug/leaderboards/:board', 'GET /api/v1/games/:slug/leaderboards/:board', 'GET /api/v1/loadout',
  'PUT /api/v1/loadout', 'GET /api/v1/bootstrap', 'GET /api/v1/petek', 'PUT /api/v1/petek', 'POST /api/v1/petek/reset',
  'GET /api/v1/discover/feed', 'GET /api/v1/discover/categories', 'GET /api/v1/games', 'GET /api/v1/games/:slug',
  'GET /api/v1/heroes', 'POST /api/v1/me/hero', 'POST /api/v1/me/photo', 'GET /api/v1/inventory',
  'POST /api/v1/follows/:handle', 'DELETE /api/v1/follows/:handle', 'GET /api/v1/users/:handle/followers',
  'GET /api/v1/users/:handle/following', 'GET /api/v1/blocks', 'POST /api/v1/blocks/:handle',
  'DELETE /api/v1/blocks/:handle', 'GET /api/v1/conversations', 'POST /api/v1/conversations',
  'GET /api/v1/conversations/:id/messages', 'POST /api/v1/conversations/:id/messages', 'DELETE /api/v1/messages/:id',
  'POST /api/v1/reports', 'GET /api/v1/notifications', 'POST /api/v1/notifications/seen', 'PUT /api/v1/push-tokens',
  'POST /api/v1/clips', 'POST /api/v1/clips/:id/complete', 'GET /api/v1/clips/:id', 'DELETE /api/v1/clips/:id',
  'POST /api/v1/clips/:id/like', 'DELETE /api/v1/clips/:id/like', 'GET /api/v1/users/:handle/clips',
  'GET /api/v1/make/quote', 'GET /api/v1/make', 'POST /api/v1/make', 'GET /api/v1/make/:id', 'POST /api/v1/make/:id/edit',
  'POST /api/v1/make/:id/publish', 'POST /api/v1/invites', 'POST /api/v1/invites/redeem', 'POST /api/v1/uploads',
  'POST /api/v1/uploads/:id/complete', 'GET /api/v1/me/games', 'POST /api/v1/me/games/:slug/submit',
  'POST /api/v1/ads/rewarded/start', 'POST /api/v1/ads/rewarded/complete', 'POST /api/v1/ads/rewarded/redeem',
  'GET /api/v1/rewards', 'POST /api/v1/rewards/first-open', 'POST /api/v1/rewards/daily', 'GET /api/v1/missions',
  'POST /api/v1/missions/:id/claim', 'GET /api/v1/settings/notifications', 'PUT /api/v1/settings/notifications',
];

const routeKey = (entry: LoggedRequest) => (entry.route ? `${entry.route.method} ${entry.route.path}` : `${entry.method} ${entry.path}`);
const isStorage = (entry: LoggedRequest) => entry.path.startsWith('/storage/');
// The auth routes go out without a token; a platform sign-in carries the guest's when there is one.
const tokenless = new Set(['GET /api/v1/health', 'POST /api/v1/auth/guest', 'POST /api/v1/auth/refresh']);

/** Parses with no member outside the record (top level). */
const strictParse = (schema: z.ZodType, value: unknown) =>
  (schema instanceof z.ZodObject ? schema.strict() : schema).safeParse(value);

let h: Harness;
const clock = () => h.server.clock;
beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h.stop();
});

describe('every client operation against the contract server', () => {
  it('covers every operation of the client', () => {
    const driven = new Set<string>(cases.map((c) => c.op));
    for (const op of ['bootstrap', 'platformSignIn', 'adoptSession', 'signOut', 'upload']) driven.add(op);
    expect([...driven].sort()).toEqual(Object.keys(h.api).sort());
  });

  it.each(cases.map((c) => [`${c.op} → ${c.route}`, c] as const))('%s', async (_, { call, route, member, check }) => {
    await h.api.wallet(); // an established session, so the operation's own request stands alone
    h.take();
    const result = await call(h.api);
    const requests = h.take().filter((entry) => !isStorage(entry));
    expect(new Set(requests.map(routeKey))).toEqual(new Set([route]));
    const entry = requests.at(-1)!;
    expect(entry.status).toBeLessThan(300);
    if (member) expect(result).toEqual(member(entry.answer));
    else if (!check) expect(result).toBeUndefined();
    check?.(result);
  });

  it('session flows reach the auth and bootstrap routes', async () => {
    await sessionFlows(h.api);
    expect(h.lines().slice(-2)).toEqual(['POST /api/v1/auth/refresh', 'GET /api/v1/wallet']);
    expect(h.stored()).toMatchObject({ isGuest: false });
  });

  it('every request hit one route, with its records, headers and token as the rules say', () => {
    const log = h.server.log.filter((entry) => !isStorage(entry));
    for (const entry of log) {
      const where = `${entry.method} ${entry.path}${entry.search}`;
      expect(entry.route, where).toBeDefined();
      expect(entry.status, where).toBeLessThan(300);
      expect(entry.accept, where).toBe('application/json');
      expect(entry.contentType, where).toBe(entry.body === undefined ? undefined : 'application/json');
      const schemas = routeSchemas(entry.route!);
      if (schemas.body) expect(strictParse(schemas.body, entry.body).success, where).toBe(true);
      else expect(entry.body === undefined || JSON.stringify(entry.body) === '{}', where).toBe(true);
      if (entry.search) expect(schemas.query && strictParse(schemas.query, entry.query).success, where).toBe(true);
      const key = routeKey(entry);
      if (tokenless.has(key)) expect(entry.authorization, where).toBeUndefined();
      else if (!key.startsWith('POST /api/v1/auth/')) expect(entry.authorization, where).toMatch(/^Bearer access-\d+$/);
    }
    // GET carries no body; DELETE only for the account deletion.
    expect(log.filter((e) => e.body !== undefined && (e.method === 'GET' || e.method === 'DELETE')).map(routeKey)).toEqual(['DELETE /api/v1/me']);
  });

  it('the routes reached are exactly those with a client caller', () => {
    const reached = new Set(h.server.log.filter((entry) => !isStorage(entry)).map(routeKey));
    expect([...reached].sort()).toEqual([...clientRoutes].sort());
  });

  it('no answer broke its record', () => {
    expect(h.server.contractFaults).toEqual([]);
  });
});
