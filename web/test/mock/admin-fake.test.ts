import { afterEach, describe, expect, test, vi } from 'vitest';
import { createSafeStorage, type KeyStore } from '../../src/base/storage';
import { records, routes, routeSchemas } from '../../src/contract';
import { ADMIN_STATE_KEY, createAdminFake, type AdminFakeOptions } from '../../src/mock/admin';

const NOW = Date.UTC(2026, 11, 16, 12);
const ORIGIN = 'http://127.0.0.1:4173';
const STAFF = ['admin', 'moderator', 'finance', 'support'];

const memoryStore = (): KeyStore => createSafeStorage(() => undefined);
const cmd = <T extends object>(body: T = {} as T) => ({ ...body, commandId: crypto.randomUUID() });

/** The fake over an in-memory store and a fixed clock, and a caller that speaks JSON to it. */
function open(options: AdminFakeOptions = {}) {
  const store = options.store ?? memoryStore();
  const fetch = createAdminFake({ now: () => NOW, passed: STAFF, ...options, store });
  async function call(token: string | null, method: string, path: string, body?: unknown) {
    const response = await fetch(`${ORIGIN}/api/v1${path}`, {
      method,
      headers: token ? { authorization: `Bearer ${token}`, 'content-type': 'application/json' } : {},
      ...(body === undefined ? {} : { body: typeof body === 'string' ? body : JSON.stringify(body) }),
    });
    return { status: response.status, body: (await response.json()) as any };
  }
  const auditTop = async () => (await call('admin', 'GET', '/admin/audit?limit=1')).body.items[0];
  return { store, fetch, call, auditTop };
}

// One successful call per route, in an order where each leaves the next something to act on.
const calls: [string, string, unknown?][] = [
  ['GET /api/v1/admin/me', '/admin/me'],
  ['GET /api/v1/admin/insights', '/admin/insights'],
  ['GET /api/v1/admin/review', '/admin/review?kind=all&limit=50'],
  ['POST /api/v1/admin/review/:kind/:id', '/admin/review/make/neon-drift', cmd({ decision: 'approve', category: 'action' })],
  ['GET /api/v1/admin/reports', '/admin/reports?state=all&limit=25'],
  ['POST /api/v1/admin/reports/:id', '/admin/reports/rp_2', cmd({ action: 'child_safety', note: '' })],
  ['GET /api/v1/admin/takedowns', '/admin/takedowns?limit=25'],
  ['POST /api/v1/admin/takedowns', '/admin/takedowns', cmd({ target: { type: 'game', id: 'maze-mole' }, claimant: 'Mole Inc.', work: 'The mole' })],
  ['POST /api/v1/admin/takedowns/:id/restore', '/admin/takedowns/td_1/restore', cmd({ note: 'licensed' })],
  ['GET /api/v1/admin/safety-cases', '/admin/safety-cases'],
  ['POST /api/v1/admin/safety-cases/:id/filed', '/admin/safety-cases/sc_1/filed', cmd({ cyberTipId: ' 99001 ' })],
  ['GET /api/v1/admin/users', '/admin/users?q=lina&limit=25'],
  ['GET /api/v1/admin/users/:id', '/admin/users/u_4821'],
  ['POST /api/v1/admin/users/:id/ban', '/admin/users/u_mert/ban', cmd({ reason: 'cheating', until: null })],
  ['POST /api/v1/admin/users/:id/unban', '/admin/users/u_mert/unban', cmd({ note: 'appeal' })],
  ['POST /api/v1/admin/users/:id/mute', '/admin/users/u_tag/mute', cmd({ reason: 'spam', until: NOW + 86_400_000 })],
  ['GET /api/v1/admin/users/:id/export', '/admin/users/u_kaan/export'],
  ['POST /api/v1/admin/users/:id/delete', '/admin/users/u_guest/delete', cmd({ note: 'asked to' })],
  ['GET /api/v1/admin/ai-spend', '/admin/ai-spend?from=2026-12-10&to=2026-12-16&groupBy=mode'],
  ['PUT /api/v1/admin/ai-budget', '/admin/ai-budget', cmd({ dailyUsd: 40, ultraStopShare: 0.5 })],
  ['GET /api/v1/admin/ledger', '/admin/ledger?limit=50'],
  ['GET /api/v1/admin/audit', '/admin/audit?action=user&limit=50'],
  ['GET /api/v1/admin/games', '/admin/games?status=approved&q=sky&limit=25'],
  ['POST /api/v1/admin/games/:slug/kill', '/admin/games/sky-dash/kill', cmd({ disabled: true, reason: '' })],
  ['GET /api/v1/admin/core-requests', '/admin/core-requests'],
  ['GET /api/v1/admin/flags', '/admin/flags'],
  ['PUT /api/v1/admin/flags/:key', '/admin/flags/ai.breaker', cmd({ value: true, scope: 'global', scopeId: null })],
];

const adminRoutes = routes.filter((route) => route.path.startsWith('/api/v1/admin/'));
const keyOf = (route: (typeof routes)[number]) => `${route.method} ${route.path}`;
const isAudited = (key: string) => adminRoutes.some((route) => keyOf(route) === key && route.audit === true);
const responseOf = (key: string) => routeSchemas(adminRoutes.find((route) => keyOf(route) === key)!).res!;

afterEach(() => vi.restoreAllMocks());

describe('answers', () => {
  test('the table names every admin route except the authenticator ones, which have their own tests', () => {
    const named = new Set(calls.map(([key]) => key));
    const missing = adminRoutes.map(keyOf).filter((key) => !named.has(key) && !key.includes('/totp/'));
    expect(missing).toEqual([]);
  });

  test('every answer parses with its route record, every audited call writes one entry, and nothing is fetched', async () => {
    const network = vi.spyOn(globalThis, 'fetch');
    const { call } = open();
    for (const [key, path, body] of calls) {
      const method = key.split(' ')[0]!;
      const auditBefore = (await call('admin', 'GET', '/admin/audit?limit=100')).body.items.length;
      const answer = await call('admin', method, path, body);
      expect({ key, status: answer.status }).toEqual({ key, status: 200 });
      const parsed = responseOf(key).safeParse(answer.body);
      expect({ key, issues: parsed.error?.issues ?? [] }).toEqual({ key, issues: [] });
      const auditAfter = (await call('admin', 'GET', '/admin/audit?limit=100')).body.items;
      expect({ key, written: auditAfter.length - auditBefore }).toEqual({ key, written: isAudited(key) ? 1 : 0 });
      if (isAudited(key)) expect(auditAfter[0].actor).toBe('admin:u_admin');
    }
    expect(network).not.toHaveBeenCalled();
  });

  test('media paths of the sample data come back as absolute URLs on the serving origin', async () => {
    const { body } = await open().call('admin', 'GET', '/admin/review?kind=make');
    const urls = body.items.flatMap((item: { previewUrl: string | null; shots: string[] }) => [item.previewUrl, ...item.shots]);
    expect(urls.length).toBeGreaterThan(0);
    for (const url of urls) expect(url.startsWith(`${ORIGIN}/`)).toBe(true);
  });

  test('errors come in the envelope with the code fixed status', async () => {
    const { call } = open();
    const answer = await call('admin', 'GET', '/admin/users/u_nobody');
    expect(answer.status).toBe(404);
    expect(records.errorEnvelope.parse(answer.body).error.code).toBe('NOT_FOUND');
    expect((await call('admin', 'GET', '/admin/nothing-here')).status).toBe(404);
    expect((await call('admin', 'GET', '/me')).status).toBe(404);
  });
});

describe('refused requests', () => {
  const refused: [string, string, string, unknown, string][] = [
    ['five digits', 'POST', '/admin/totp/verify', { code: '12345' }, 'VALIDATION'],
    ['a letter in the code', 'POST', '/admin/totp/verify', { code: '12345a' }, 'VALIDATION'],
    ['a mute without an end', 'POST', '/admin/users/u_tag/mute', cmd({ reason: '' }), 'VALIDATION'],
    ['a budget of 0', 'PUT', '/admin/ai-budget', cmd({ dailyUsd: 0, ultraStopShare: 0.5 }), 'VALIDATION'],
    ['a budget of 10001', 'PUT', '/admin/ai-budget', cmd({ dailyUsd: 10_001, ultraStopShare: 0.5 }), 'VALIDATION'],
    ['a share above 1', 'PUT', '/admin/ai-budget', cmd({ dailyUsd: 10, ultraStopShare: 1.5 }), 'VALIDATION'],
    ['a missing commandId', 'POST', '/admin/users/u_tag/ban', { reason: '', until: null }, 'VALIDATION'],
    ['a blank claimant', 'POST', '/admin/takedowns', cmd({ target: { type: 'game', id: 'sky-dash' }, claimant: '  ', work: 'w' }), 'VALIDATION'],
    ['a note over 1000', 'POST', '/admin/reports/rp_1', cmd({ action: 'warn', note: 'x'.repeat(1001) }), 'VALIDATION'],
    ['an unknown action', 'POST', '/admin/reports/rp_1', cmd({ action: 'explode' }), 'VALIDATION'],
    ['a bad flag key', 'PUT', '/admin/flags/Bad%20Key', cmd({ value: true }), 'VALIDATION'],
    ['a global flag with a scope id', 'PUT', '/admin/flags/ads.enabled', cmd({ value: true, scopeId: 'ios' }), 'VALIDATION'],
    ['an unknown review kind', 'POST', '/admin/review/game/neon-drift', cmd({ decision: 'approve' }), 'VALIDATION'],
    ['a body that is not JSON', 'POST', '/admin/users/u_tag/unban', '{"note":', 'VALIDATION'],
    ['a bad query kind', 'GET', '/admin/review?kind=games', undefined, 'VALIDATION'],
    ['a limit of 0', 'GET', '/admin/reports?limit=0', undefined, 'VALIDATION'],
    ['a period that ends first', 'GET', '/admin/ai-spend?from=2026-12-16&to=2026-12-01', undefined, 'VALIDATION'],
    ['a spend query without dates', 'GET', '/admin/ai-spend', undefined, 'VALIDATION'],
    ['an unknown player', 'POST', '/admin/users/u_nobody/ban', cmd({ until: null }), 'NOT_FOUND'],
    ['deleting oneself', 'POST', '/admin/users/u_admin/delete', cmd({}), 'FORBIDDEN'],
  ];

  test.each(refused)('%s is refused and changes nothing', async (_, method, path, body, code) => {
    const { call, store } = open();
    await call('admin', 'GET', '/admin/me');
    const stored = store.get(ADMIN_STATE_KEY);
    const answer = await call('admin', method, path, body);
    expect(answer.body.error.code).toBe(code);
    expect(store.get(ADMIN_STATE_KEY)).toBe(stored);
  });

  test('a second decision on the same item is a conflict', async () => {
    const { call } = open();
    const decide = () => call('admin', 'POST', '/admin/review/clip/clip_201', cmd({ decision: 'reject', note: 'blurry' }));
    expect((await decide()).status).toBe(200);
    expect((await decide()).body.error.code).toBe('CONFLICT');
  });
});

describe('roles', () => {
  // What each sample role may reach, as the console's pages and controls offer it.
  const reach: [string, string, string, unknown?][] = [
    ['GET', '/admin/insights', 'admin moderator finance support'],
    ['GET', '/admin/review', 'admin moderator'],
    ['GET', '/admin/reports', 'admin moderator support'],
    ['POST', '/admin/reports/rp_1', 'admin moderator support', cmd({ action: 'assign' })],
    ['GET', '/admin/takedowns', 'admin moderator'],
    ['GET', '/admin/safety-cases', 'admin'],
    ['GET', '/admin/games', 'admin moderator'],
    ['POST', '/admin/games/sky-dash/kill', 'admin', cmd({ disabled: false })],
    ['GET', '/admin/users', 'admin moderator finance support'],
    ['GET', '/admin/users/u_tag', 'admin moderator finance support'],
    ['POST', '/admin/users/u_tag/ban', 'admin moderator', cmd({ until: null })],
    ['POST', '/admin/users/u_tag/mute', 'admin moderator', cmd({ until: 0 })],
    ['GET', '/admin/users/u_tag/export', 'admin'],
    ['POST', '/admin/users/u_lara/delete', 'admin', cmd({})],
    ['GET', '/admin/ai-spend?from=2026-12-10&to=2026-12-16', 'admin moderator finance'],
    ['PUT', '/admin/ai-budget', 'admin', cmd({ dailyUsd: 10, ultraStopShare: 0.5 })],
    ['GET', '/admin/core-requests', 'admin moderator finance'],
    ['GET', '/admin/ledger', 'admin finance support'],
    ['GET', '/admin/audit', 'admin'],
    ['GET', '/admin/flags', 'admin'],
    ['PUT', '/admin/flags/maintenance', 'admin', cmd({ value: false })],
  ];

  test.each(reach)('%s %s is open to %s only', async (method, path, allowed, body) => {
    for (const role of STAFF) {
      const { call } = open();
      const answer = await call(role, method, path, body);
      expect({ role, status: answer.status }).toEqual({ role, status: allowed.split(' ').includes(role) ? 200 : 403 });
      if (answer.status === 403) expect(answer.body.error.code).toBe('FORBIDDEN');
    }
  });

  test('an account without a staff role is refused everywhere, its own state included', async () => {
    const { call } = open({ passed: [] });
    for (const path of ['/admin/me', '/admin/insights', '/admin/users']) {
      expect((await call('player', 'GET', path)).body.error.code).toBe('FORBIDDEN');
    }
    expect((await call('player', 'POST', '/admin/totp/verify', { code: '123456' })).body.error.code).toBe('FORBIDDEN');
  });

  test.each([
    ['no token', null],
    ['an unknown token', 'stale-token'],
  ])('%s is unauthenticated', async (_, token) => {
    const answer = await open().call(token, 'GET', '/admin/me');
    expect(answer.status).toBe(401);
    expect(answer.body.error.code).toBe('UNAUTHENTICATED');
  });
});

describe('the authenticator step', () => {
  const locked = ['/admin/insights', '/admin/review', '/admin/users', '/admin/flags'];

  test('an enrolled staff member is held at the step until the right code', async () => {
    const { call } = open({ passed: [] });
    expect((await call('admin', 'GET', '/admin/me')).body.totpVerified).toBe(false);
    for (const path of locked) {
      const answer = await call('admin', 'GET', path);
      expect(answer.status).toBe(401);
      expect(answer.body.error).toMatchObject({ code: 'TOTP_REQUIRED', detail: { enrolled: true } });
    }
    const wrong = await call('admin', 'POST', '/admin/totp/verify', { code: '654321' });
    expect(wrong.body.error).toMatchObject({ code: 'TOTP_REQUIRED', detail: { enrolled: true } });
    expect((await call('admin', 'GET', '/admin/insights')).status).toBe(401);
    const right = await call('admin', 'POST', '/admin/totp/verify', { code: '123456' });
    expect(right.body).toMatchObject({ handle: 'zeynep_admin', totpVerified: true });
    for (const path of locked) expect((await call('admin', 'GET', path)).status).toBe(200);
  });

  test('the step holds each role before its own role check', async () => {
    const { call } = open({ passed: [] });
    expect((await call('support', 'GET', '/admin/audit')).body.error.code).toBe('TOTP_REQUIRED');
  });

  test('the moderator has no authenticator yet: verifying is refused until enrolment is confirmed', async () => {
    const { call } = open({ passed: [] });
    expect((await call('moderator', 'GET', '/admin/review')).body.error.detail).toEqual({ enrolled: false });
    expect((await call('moderator', 'POST', '/admin/totp/verify', { code: '123456' })).body.error.detail).toEqual({ enrolled: false });
    const confirmEarly = await call('moderator', 'POST', '/admin/totp/enrol/confirm', { code: '123456' });
    expect(confirmEarly.body.error.code).toBe('TOTP_REQUIRED');

    const enrol = await call('moderator', 'POST', '/admin/totp/enrol');
    expect(records.totpEnrolRes.parse(enrol.body).otpauthUri).toMatch(/^otpauth:\/\/totp\/.+secret=[A-Z2-7]+/);
    expect(enrol.body.otpauthUri).toContain(`secret=${enrol.body.secret}`);
    expect((await call('moderator', 'POST', '/admin/totp/enrol/confirm', { code: '000000' })).body.error.code).toBe('TOTP_REQUIRED');
    const confirmed = await call('moderator', 'POST', '/admin/totp/enrol/confirm', { code: '123456' });
    expect(confirmed.body).toMatchObject({ handle: 'ali_mod', totpVerified: true });
    expect((await call('moderator', 'GET', '/admin/review')).status).toBe(200);

    const again = await call('moderator', 'POST', '/admin/totp/enrol');
    expect(again.body.error).toMatchObject({ code: 'TOTP_REQUIRED', detail: { enrolled: true } });
  });

  test('passing the step is audited under the staff member', async () => {
    const { call, auditTop } = open({ passed: [] });
    await call('finance', 'POST', '/admin/totp/verify', { code: '123456' });
    await call('admin', 'POST', '/admin/totp/verify', { code: '123456' });
    const entries = (await call('admin', 'GET', '/admin/audit?action=totp')).body.items;
    expect(entries.map((entry: { actor: string }) => entry.actor)).toEqual(['admin:u_admin', 'admin:u_fin']);
    expect(await auditTop()).toMatchObject({ action: 'totp.verify', target: { type: 'staff', id: 'u_admin' } });
  });
});

describe('session renewal', () => {
  const refresh = (fetch: ReturnType<typeof open>['call'], refreshToken: string) =>
    fetch(null, 'POST', '/auth/refresh', { deviceId: 'device-0001', refreshToken });

  test('rotates the refresh token and keeps the authenticator step passed', async () => {
    const { call } = open({ passed: ['admin'] });
    const renewed = await refresh(call, 'admin-refresh-token');
    expect(records.authSession.safeParse(renewed.body).success).toBe(true);
    expect(renewed.body.refreshToken).not.toBe('admin-refresh-token');
    expect((await call(renewed.body.accessToken, 'GET', '/admin/me')).body.totpVerified).toBe(true);
    expect((await refresh(call, 'admin-refresh-token')).body.error.code).toBe('UNAUTHENTICATED');
    expect((await refresh(call, renewed.body.refreshToken)).status).toBe(200);
  });

  test('a renewal body that does not fit is refused', async () => {
    const { call } = open();
    expect((await call(null, 'POST', '/auth/refresh', { refreshToken: 'admin-refresh-token' })).body.error.code).toBe('VALIDATION');
  });
});

describe('repeated commands', () => {
  test('a repeated commandId answers the first answer and has no second effect', async () => {
    const { call } = open();
    const kill = cmd({ disabled: true, reason: 'broken' });
    const first = await call('admin', 'POST', '/admin/games/sky-dash/kill', kill);
    await call('admin', 'POST', '/admin/games/sky-dash/kill', cmd({ disabled: false }));
    const replay = await call('admin', 'POST', '/admin/games/sky-dash/kill', kill);
    expect(replay.body).toEqual(first.body);
    const games = (await call('admin', 'GET', '/admin/games?q=sky-dash')).body.items;
    expect(games[0].status).toBe('approved');
    const kills = (await call('admin', 'GET', '/admin/audit?action=game.')).body.items;
    expect(kills.map((entry: { action: string }) => entry.action).slice(0, 3)).toEqual(['game.unkill', 'game.kill', 'game.kill']);
    expect(kills.filter((entry: { target: { id: string } }) => entry.target.id === 'sky-dash')).toHaveLength(2);
  });

  test('the same commandId on another action is a conflict', async () => {
    const { call } = open();
    const body = cmd({ reason: '', until: null });
    expect((await call('admin', 'POST', '/admin/users/u_tag/ban', body)).status).toBe(200);
    const other = await call('admin', 'POST', '/admin/users/u_lara/ban', body);
    expect(other.body.error.code).toBe('CONFLICT');
    expect((await call('admin', 'GET', '/admin/users/u_lara')).body.user.banned).toBe(false);
  });
});

describe('effects', () => {
  test('a third active takedown bans its owner for good; restoring lowers the strikes but keeps the ban', async () => {
    const { call } = open();
    const takedown = async (type: string, id: string) =>
      (await call('admin', 'POST', '/admin/takedowns', cmd({ target: { type, id }, claimant: 'Owner', work: 'Work' }))).body;
    expect(await takedown('game', 'neon-drift')).toMatchObject({ strikes: 2, ownerBanned: false, state: 'active' });
    expect(await takedown('clip', 'clip_305')).toMatchObject({ strikes: 3, ownerBanned: true });
    const restored = await call('admin', 'POST', '/admin/takedowns/td_1/restore', cmd({ note: 'counter-notice' }));
    expect(restored.body).toMatchObject({ state: 'restored', strikes: 2, ownerBanned: true, restoredBy: 'zeynep_admin' });
    const games = (await call('admin', 'GET', '/admin/games?q=pixel-pals')).body.items;
    expect(games[0].status).toBe('approved');
  });

  test('studio games taken down three times leave the studio unbanned', async () => {
    const { call } = open();
    for (const id of ['sky-dash', 'bubble-pop', 'gem-swap']) {
      await call('admin', 'POST', '/admin/takedowns', cmd({ target: { type: 'game', id }, claimant: 'Owner', work: 'Work' }));
    }
    expect((await call('admin', 'GET', '/admin/users/u_studio')).body.user.banned).toBe(false);
    expect((await call('admin', 'GET', '/admin/games?q=gem-swap')).body.items[0].status).toBe('disabled');
  });

  test('the child-safety action removes the content, bans the owner and opens a case', async () => {
    const { call } = open();
    const acted = await call('admin', 'POST', '/admin/reports/rp_2', cmd({ action: 'child_safety' }));
    expect(acted.body.state).toBe('resolved');
    const cases = (await call('admin', 'GET', '/admin/safety-cases?state=open')).body.items;
    expect(cases[0]).toMatchObject({ reportId: 'rp_2', target: { type: 'clip', id: 'clip_301' }, ownerHandle: 'lina_plays', state: 'open' });
    expect((await call('admin', 'GET', '/admin/users/u_lina')).body.user.banned).toBe(true);
    const again = await call('admin', 'POST', '/admin/reports/rp_2', cmd({ action: 'dismiss' }));
    expect(again.body.error.code).toBe('CONFLICT');
  });

  test('report and case lists: open reports by default, every state with "all"; all cases by default', async () => {
    const { call } = open();
    const states = async (path: string) => new Set((await call('admin', 'GET', path)).body.items.map((item: { state: string }) => item.state));
    expect(await states('/admin/reports')).toEqual(new Set(['open']));
    expect(await states('/admin/reports?state=all')).toEqual(new Set(['open', 'assigned', 'resolved', 'dismissed']));
    expect(await states('/admin/safety-cases')).toEqual(new Set(['open', 'filed']));
  });

  test('a ban with a null end has no end; a mute ending now lifts the mute', async () => {
    const { call } = open();
    await call('admin', 'POST', '/admin/users/u_tag/ban', cmd({ until: null }));
    const lifted = await call('admin', 'POST', '/admin/users/u_lara/mute', cmd({ until: 0 }));
    expect(lifted.body.user.muted).toBe(false);
    const later = open({ now: () => NOW + 10 * 365 * 86_400_000 });
    // a fresh fake with a far clock still reads the sample's permanent ban as a ban
    expect((await later.call('admin', 'GET', '/admin/users/u_cheat')).body.user.banned).toBe(true);
    expect((await call('admin', 'GET', '/admin/users/u_tag')).body.user.banned).toBe(true);
  });

  test('the breaker flag trips the spending report; the budget sets the ultra stop', async () => {
    const { call } = open();
    const spend = '/admin/ai-spend?from=2026-12-10&to=2026-12-16';
    expect((await call('admin', 'GET', spend)).body.budget.tripped).toBe(false);
    await call('admin', 'PUT', '/admin/flags/ai.breaker', cmd({ value: true }));
    const budget = await call('admin', 'PUT', '/admin/ai-budget', cmd({ dailyUsd: 100, ultraStopShare: 0.25 }));
    expect(budget.body.budget).toEqual({ dailyUsd: 100, ultraStopShare: 0.25, tripped: true });
    expect(budget.body.today).toMatchObject({ ultraStopUsd: 25, ultraStopped: true });
    const rows = (await call('admin', 'GET', `${spend}&groupBy=day`)).body.rows;
    expect(rows.map((row: { key: string }) => row.key)).toEqual(['2026-12-10', '2026-12-11', '2026-12-12', '2026-12-13', '2026-12-14', '2026-12-15', '2026-12-16']);
  });
});

describe('storage', () => {
  test('the state outlives the fake in its store', async () => {
    const store = memoryStore();
    await open({ store }).call('admin', 'POST', '/admin/users/u_tag/ban', cmd({ until: null }));
    expect((await open({ store }).call('admin', 'GET', '/admin/users/u_tag')).body.user.banned).toBe(true);
  });

  test.each([
    ['text that is not JSON', '{"version":'],
    ['JSON of another shape', JSON.stringify({ version: 99, users: [] })],
  ])('%s starts afresh', async (_, stored) => {
    const store = memoryStore();
    store.set(ADMIN_STATE_KEY, stored);
    const { call } = open({ store });
    expect((await call('admin', 'GET', '/admin/users/u_tag')).body.user.handle).toBe('tag_tester');
    expect(JSON.parse(store.get(ADMIN_STATE_KEY)!).version).toBe(1);
  });
});
