import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError, isApiError } from '../../src/api';
import { createSafeStorage } from '../../src/base/storage';
import { gate, startHarness, until, type Harness } from './harness';
import type { Injection } from './server/contract-server';

let h: Harness;
beforeEach(async () => {
  h = await startHarness();
});
afterEach(async () => {
  expect(h.server.contractFaults).toEqual([]);
  await h.stop();
});

/** Signs in as a guest and forgets the requests it took. */
async function signedInGuest() {
  await h.api.me();
  h.take();
  return h.stored()!;
}

describe('session freshness', () => {
  it.each([
    { left: 29_000, expected: ['POST /api/v1/auth/refresh', 'GET /api/v1/wallet'] },
    { left: 31_000, expected: ['GET /api/v1/wallet'] },
  ])('a session expiring in $left ms', async ({ left, expected }) => {
    const session = await signedInGuest();
    h.server.clock.advance(session.expiresAt - h.server.clock.now() - left);
    await h.api.wallet();
    expect(h.lines()).toEqual(expected);
  });

  it('a refresh stores the rotated tokens and keeps the guest flag', async () => {
    const before = await signedInGuest();
    h.server.clock.advance(before.expiresAt - h.server.clock.now());
    await h.api.wallet();
    const after = h.stored()!;
    expect(after).toMatchObject({ isGuest: true });
    expect(after.refreshToken).not.toBe(before.refreshToken);
    expect(after.expiresAt).toBeGreaterThan(h.server.clock.now());
  });

  it('ten concurrent reads on a fresh install make one guest sign-in', async () => {
    await Promise.all(Array.from({ length: 10 }, () => h.api.wallet()));
    const lines = h.lines();
    expect(lines.filter((line) => line.startsWith('POST /api/v1/auth/'))).toEqual(['POST /api/v1/auth/guest']);
    expect(lines.filter((line) => line === 'GET /api/v1/wallet')).toHaveLength(10);
  });

  it('an unreadable stored session counts as none', async () => {
    h.store.set('fyx.session', '{not json');
    await h.api.wallet();
    expect(h.lines()).toEqual(['POST /api/v1/auth/guest', 'GET /api/v1/wallet']);
  });

  it('without working storage the page keeps one guest account and device id', async () => {
    await h.stop();
    h = await startHarness({
      store: createSafeStorage(() => {
        throw new DOMException('blocked', 'SecurityError');
      }),
    });
    await h.api.wallet();
    await h.api.me();
    await h.api.petek();
    const requests = h.take();
    expect(requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      'POST /api/v1/auth/guest',
      'GET /api/v1/wallet',
      'GET /api/v1/me',
      'GET /api/v1/petek',
    ]);
    expect(h.server.world.accounts.size).toBe(1);
  });
});

describe('bootstrap', () => {
  it('on a fresh install asks for the record with the guest sign-in', async () => {
    await h.api.bootstrap();
    expect(h.lines()).toEqual(['POST /api/v1/auth/guest?bootstrap=1']);
  });

  it('with a stored fresh session only reads the bootstrap record', async () => {
    await signedInGuest();
    await h.api.bootstrap();
    expect(h.lines()).toEqual(['GET /api/v1/bootstrap']);
  });

  it('a guest sign-in after bootstrap no longer asks for the record', async () => {
    await h.api.bootstrap();
    await h.api.signOut();
    await h.api.wallet();
    expect(h.lines()).toEqual(['POST /api/v1/auth/guest?bootstrap=1', 'POST /api/v1/auth/guest', 'GET /api/v1/wallet']);
  });

  it('a failed sign-in propagates and clears the flag', async () => {
    h.server.inject({ route: 'POST /api/v1/auth/guest', drop: true });
    await expect(h.api.bootstrap()).rejects.toMatchObject({ code: 'NETWORK', status: 0 });
    await h.api.wallet();
    expect(h.lines()).toEqual(['POST /api/v1/auth/guest?bootstrap=1', 'POST /api/v1/auth/guest', 'GET /api/v1/wallet']);
  });
});

describe('the 401 paths', () => {
  const expired = (code: string): Injection => ({ route: 'GET /api/v1/wallet', status: 401, envelope: { code } });

  it.each(['TOKEN_EXPIRED', 'UNAUTHENTICATED'])('a 401 %s triggers one refresh and one resend', async (code) => {
    const before = await signedInGuest();
    h.server.inject(expired(code));
    await expect(h.api.wallet()).resolves.toMatchObject({ coins: 1000 });
    const requests = h.take();
    expect(requests.map((r) => `${r.method} ${r.path} ${r.status}`)).toEqual([
      'GET /api/v1/wallet 401',
      'POST /api/v1/auth/refresh 200',
      'GET /api/v1/wallet 200',
    ]);
    expect(requests[2]!.authorization).toBe(`Bearer ${h.stored()!.accessToken}`);
    expect(h.stored()!.accessToken).not.toBe(before.accessToken);
  });

  it('a 401 after the forced refresh is raised as such', async () => {
    await signedInGuest();
    h.server.inject({ ...expired('TOKEN_EXPIRED'), times: 2 });
    await expect(h.api.wallet()).rejects.toMatchObject({ code: 'TOKEN_EXPIRED', status: 401 });
    expect(h.lines()).toEqual(['GET /api/v1/wallet', 'POST /api/v1/auth/refresh', 'GET /api/v1/wallet']);
  });

  it('a 401 TOTP_REQUIRED is raised without a refresh', async () => {
    await signedInGuest();
    h.server.inject({ route: 'GET /api/v1/wallet', status: 401, envelope: { code: 'TOTP_REQUIRED', detail: { enrolled: true } } });
    const err = await h.api.wallet().catch((e: unknown) => e);
    expect(err).toBeInstanceOf(ApiError);
    expect(err).toMatchObject({ code: 'TOTP_REQUIRED', status: 401, detail: { enrolled: true } });
    expect(h.lines()).toEqual(['GET /api/v1/wallet']);
  });

  it('a token the server holds expired (client clock behind) is renewed and the call succeeds', async () => {
    await h.stop();
    h = await startHarness({}, -20 * 60_000);
    await h.api.wallet();
    h.take();
    h.server.clock.advance(16 * 60_000);
    await expect(h.api.wallet()).resolves.toMatchObject({ coins: 1000 });
    expect(h.take().map((r) => `${r.method} ${r.path} ${r.status}`)).toEqual([
      'GET /api/v1/wallet 401',
      'POST /api/v1/auth/refresh 200',
      'GET /api/v1/wallet 200',
    ]);
  });

  it('after a burst of 401s, a late one does not force a second refresh', async () => {
    await signedInGuest();
    const [early, late] = [gate(), gate()];
    h.server.inject({ ...expired('TOKEN_EXPIRED'), hold: early.hold });
    h.server.inject({ ...expired('TOKEN_EXPIRED'), hold: late.hold });
    const wallets = () => h.server.log.filter((r) => r.path === '/api/v1/wallet');
    const calls = Promise.all([h.api.wallet(), h.api.wallet()]);
    // Both requests went out with the old token before either was refused.
    await until(() => wallets().length === 2);
    early.release();
    await until(() => wallets().some((r) => r.status === 200));
    late.release();
    await calls;
    const lines = h.lines();
    expect(lines.filter((line) => line === 'POST /api/v1/auth/refresh')).toHaveLength(1);
    expect(lines.filter((line) => line === 'GET /api/v1/wallet')).toHaveLength(4);
  });
});

describe('refresh failures', () => {
  const refresh = (rest: Omit<Injection, 'route'>): Injection => ({ route: 'POST /api/v1/auth/refresh', ...rest });
  it.each([
    { name: 'an enveloped 401 for a player', guest: false, injection: refresh({ status: 401, envelope: { code: 'UNAUTHENTICATED' } }), outcome: 'signed-out' },
    { name: 'an enveloped 403 for a player', guest: false, injection: refresh({ status: 403, envelope: { code: 'BANNED' } }), outcome: 'signed-out' },
    { name: 'an enveloped 401 for a guest', guest: true, injection: refresh({ status: 401, envelope: { code: 'UNAUTHENTICATED' } }), outcome: 'new-guest' },
    { name: 'a 500 with envelope', guest: false, injection: refresh({ status: 500, envelope: { code: 'INTERNAL' } }), outcome: 'kept', code: 'INTERNAL' },
    { name: 'a 503 without envelope', guest: true, injection: refresh({ status: 503, raw: '<h1>down</h1>' }), outcome: 'kept', code: 'INTERNAL' },
    { name: 'a dropped connection', guest: false, injection: refresh({ drop: true }), outcome: 'kept', code: 'NETWORK' },
    { name: 'an enveloped 429', guest: false, injection: refresh({ status: 429, envelope: { code: 'RATE_LIMITED' } }), outcome: 'kept', code: 'RATE_LIMITED' },
    { name: 'a 408 without envelope', guest: true, injection: refresh({ status: 408, raw: 'timeout' }), outcome: 'kept', code: 'INTERNAL' },
    { name: 'a 401 from a proxy (HTML)', guest: false, injection: refresh({ status: 401, raw: '<h1>401</h1>' }), outcome: 'kept', code: 'INTERNAL' },
    { name: 'a 403 with an empty JSON body', guest: true, injection: refresh({ status: 403, envelope: null }), outcome: 'kept', code: 'INTERNAL' },
  ])('$name: $outcome', async ({ guest, injection, outcome, code }) => {
    const session = await signedInGuest();
    const stale = { ...session, isGuest: guest };
    await h.api.adoptSession(stale);
    h.server.clock.advance(session.expiresAt - h.server.clock.now());
    h.server.inject(injection);
    const result = await h.api.wallet().then(
      () => 'ok',
      (err: unknown) => err,
    );
    if (outcome === 'signed-out') {
      expect(isApiError(result, 'UNAUTHENTICATED')).toBe(true);
      expect(result).toMatchObject({ message: 'signed out', status: 0 });
      expect(h.stored()).toBeNull();
    } else if (outcome === 'new-guest') {
      expect(result).toBe('ok');
      expect(h.lines()).toEqual(['POST /api/v1/auth/refresh', 'POST /api/v1/auth/guest', 'GET /api/v1/wallet']);
      expect(h.stored()).toMatchObject({ isGuest: true });
      expect(h.stored()!.refreshToken).not.toBe(session.refreshToken);
    } else {
      expect(isApiError(result, code)).toBe(true);
      expect(h.stored()).toEqual(stale);
      // The kept session is tried again on the next call.
      await expect(h.api.wallet()).resolves.toMatchObject({ coins: 1000 });
    }
  });
});

describe('platformSignIn', () => {
  it('returns "already" without a request when signed in with a platform', async () => {
    await h.api.adoptSession({ accessToken: 'a', refreshToken: 'r', expiresAt: h.server.clock.now() + 60_000, isGuest: false });
    await expect(h.api.platformSignIn('steam', { ticket: 'abcdef0123456789' })).resolves.toBe('already');
    expect(h.take()).toEqual([]);
  });

  it('from a guest sends the guest token and stores a player session', async () => {
    const guest = await signedInGuest();
    await expect(h.api.platformSignIn('steam', { ticket: 'abcdef0123456789' })).resolves.toBe('signed-in');
    const [request] = h.take();
    expect(request).toMatchObject({ method: 'POST', path: '/api/v1/auth/steam', status: 200, authorization: `Bearer ${guest.accessToken}` });
    expect(h.stored()).toMatchObject({ isGuest: false });
  });

  it('on a fresh install signs in without a token', async () => {
    await h.api.platformSignIn('google', { idToken: 'id-token-0123456789' });
    const [request] = h.take();
    expect(request).toMatchObject({ path: '/api/v1/auth/google', status: 200, authorization: undefined });
    expect(request!.body).toMatchObject({ platform: 'desktop', idToken: 'id-token-0123456789' });
  });

  it('a refused sign-in leaves the stored session as it was', async () => {
    const guest = await signedInGuest();
    h.server.inject({ route: 'POST /api/v1/auth/steam', status: 401, envelope: { code: 'UNAUTHENTICATED' } });
    await expect(h.api.platformSignIn('steam', { ticket: 'abcdef0123456789' })).rejects.toMatchObject({ code: 'UNAUTHENTICATED', status: 401 });
    expect(h.stored()).toEqual(guest);
  });
});
