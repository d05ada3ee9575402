import { describe, expect, it } from 'vitest';
import { AdminApiError, newCommandId, queryString } from '../../src/admin/client';
import { clientWith, envelope } from './scripted';

describe('query strings', () => {
  it.each([
    [{}, ''],
    [{ kind: 'all', limit: 50 }, '?kind=all&limit=50'],
    [{ q: '', cursor: null, status: undefined, limit: 25 }, '?limit=25'],
    [{ q: 'a b&c', flag: false, n: 0 }, '?q=a+b%26c&flag=false&n=0'],
  ])('%j -> %s', (params, expected) => expect(queryString(params)).toBe(expected));
});

describe('answers', () => {
  it.each([
    ['JSON success', { status: 200, json: { ok: true } }, { ok: true }],
    ['empty success', { status: 200 }, undefined],
  ])('%s', async (_, answer, expected) => {
    const { client } = clientWith({ 'GET /admin/me': answer });
    await expect(client.get('/admin/me')).resolves.toEqual(expected);
  });

  it.each([
    ['a success that is not JSON', { status: 200, text: '<html>' }, 200, 'BAD_RESPONSE'],
    ['an error without envelope', { status: 502, text: 'Bad gateway' }, 502, 'HTTP_502'],
    ['an error envelope', envelope(409, 'CONFLICT'), 409, 'CONFLICT'],
  ])('%s is an AdminApiError', async (_, answer, status, code) => {
    const { client } = clientWith({ 'GET /admin/flags': answer });
    const error = await client.get('/admin/flags').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(AdminApiError);
    expect(error).toMatchObject({ status, code });
  });

  it('sends the bearer token and the JSON body', async () => {
    const { client, calls } = clientWith({ 'POST /admin/reports/7': { json: {} } });
    await client.post('/admin/reports/7', { action: 'warn' });
    expect(calls[0]).toMatchObject({ method: 'POST', auth: 'Bearer admin', body: { action: 'warn' } });
  });
});

describe('renewal', () => {
  /** 401 until the renewed token is sent. */
  const expiring = (path: string) => (call: { auth: string | null }) =>
    call.auth === 'Bearer fresh' ? { json: { path } } : envelope(401, 'UNAUTHENTICATED');

  it('concurrent 401s share one refresh and each request is retried once with its own body', async () => {
    const { client, calls } = clientWith({
      'POST /auth/refresh': { json: { accessToken: 'fresh', refreshToken: 'refresh-2' } },
      'POST /admin/users/u1/ban': expiring('ban'),
      'PUT /admin/flags/maintenance': expiring('flag'),
    });
    const ban = { reason: 'spam', until: null, commandId: 'c1' };
    const flag = { value: true, scope: 'global', scopeId: null, commandId: 'c2' };
    await expect(Promise.all([client.post('/admin/users/u1/ban', ban), client.put('/admin/flags/maintenance', flag)])).resolves.toEqual([
      { path: 'ban' },
      { path: 'flag' },
    ]);
    expect(calls.filter((c) => c.path === '/auth/refresh')).toHaveLength(1);
    expect(calls.find((c) => c.path === '/auth/refresh')?.body).toEqual({ deviceId: 'dev-1', refreshToken: 'refresh-1' });
    const bans = calls.filter((c) => c.path === '/admin/users/u1/ban');
    expect(bans.map((c) => c.body)).toEqual([ban, ban]);
    expect(bans.map((c) => c.auth)).toEqual(['Bearer admin', 'Bearer fresh']);
  });

  it('TOTP_REQUIRED is never renewed', async () => {
    const { client, calls } = clientWith({
      'GET /admin/insights': envelope(401, 'TOTP_REQUIRED', { enrolled: true }),
      'POST /auth/refresh': { json: { accessToken: 'fresh' } },
    });
    await expect(client.get('/admin/insights')).rejects.toMatchObject({ code: 'TOTP_REQUIRED' });
    expect(calls.map((c) => c.path)).toEqual(['/admin/insights']);
  });

  it.each([
    ['a refused refresh', envelope(401, 'UNAUTHENTICATED')],
    ['a network failure', 'network' as const],
    ['an answer without token', { json: {} }],
  ])('%s surfaces the first 401', async (_, refresh) => {
    const { client } = clientWith({ 'GET /admin/me': envelope(401, 'UNAUTHENTICATED'), 'POST /auth/refresh': refresh });
    await expect(client.get('/admin/me')).rejects.toMatchObject({ status: 401, code: 'UNAUTHENTICATED' });
  });

  it('without a refresh token or device there is no refresh call', async () => {
    const { client, calls } = clientWith({ 'GET /admin/me': envelope(401, 'UNAUTHENTICATED') }, { 'fyx.admin.session': '{"accessToken":"x"}' });
    await expect(client.get('/admin/me')).rejects.toMatchObject({ status: 401 });
    expect(calls).toHaveLength(1);
  });

  it('an answer without refresh token keeps the stored one', async () => {
    const { client, storage } = clientWith({
      'POST /auth/refresh': { json: { accessToken: 'fresh' } },
      'GET /admin/me': expiring('me'),
    });
    await client.get('/admin/me');
    expect(JSON.parse(storage.get('fyx.admin.session')!)).toEqual({ accessToken: 'fresh', refreshToken: 'refresh-1', deviceId: 'dev-1' });
  });

  it('a rotated refresh token also reaches the player session it came from', async () => {
    const player = { accessToken: 'p-old', refreshToken: 'refresh-1', expiresAt: 5, isGuest: false };
    const { client, storage } = clientWith(
      { 'POST /auth/refresh': { json: { accessToken: 'fresh', refreshToken: 'refresh-2' } }, 'GET /admin/me': expiring('me') },
      { 'fyx.session': JSON.stringify(player), 'fyx.device': 'dev-1' },
    );
    await client.get('/admin/me');
    expect(JSON.parse(storage.get('fyx.session')!)).toEqual({ ...player, accessToken: 'fresh', refreshToken: 'refresh-2' });
    expect(JSON.parse(storage.get('fyx.admin.session')!)).toEqual({ accessToken: 'fresh', refreshToken: 'refresh-2', deviceId: 'dev-1' });
  });
});

describe('command ids', () => {
  const v4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

  it('without randomUUID a full version-4 UUID is drawn from getRandomValues', () => {
    const source = { getRandomValues: <T extends ArrayBufferView>(bytes: T) => globalThis.crypto.getRandomValues(bytes) } as unknown as Crypto;
    const ids = new Set(Array.from({ length: 20 }, () => newCommandId(source)));
    for (const id of ids) expect(id).toMatch(v4);
    expect(ids.size).toBe(20);
  });

  it('cmd adds a fresh id to the body', () => {
    const { client } = clientWith({});
    const a = client.cmd({ note: 'x' });
    const b = client.cmd({ note: 'x' });
    expect(a).toMatchObject({ note: 'x' });
    expect(a.commandId).toMatch(v4);
    expect(a.commandId).not.toBe(b.commandId);
  });
});
