import { describe, expect, it } from 'vitest';
import { resolveStart } from '../../src/admin/start';
import { clientWith, envelope, type Answer } from './scripted';

const me = (roles: string[], totpVerified = true) => ({ status: 200, json: { id: 'u1', handle: 'ayse', roles, totpVerified } });
const insights = { status: 200, json: {} };

describe('the opening gate', () => {
  it.each<[string, Answer, Answer, object, boolean]>([
    ['a verified admin gets the console', me(['admin']), insights, { kind: 'console' }, true],
    ['a non-staff account is refused', envelope(403, 'FORBIDDEN'), insights, { kind: 'noaccess' }, true],
    ['staff whose roles allow no page are refused', me([]), insights, { kind: 'noaccess' }, true],
    ['TOTP_REQUIRED from me opens the authenticator gate', envelope(401, 'TOTP_REQUIRED', { enrolled: true }), insights, { kind: 'totp', enrolled: true }, true],
    ['unverified and not enrolled', me(['moderator'], false), envelope(401, 'TOTP_REQUIRED', { enrolled: false }), { kind: 'totp', enrolled: false }, true],
    ['unverified with an unclear probe', me(['admin'], false), envelope(401, 'TOTP_REQUIRED'), { kind: 'totp', enrolled: undefined }, true],
    ['unverified stays gated even when the probe answers', me(['admin'], false), insights, { kind: 'totp', enrolled: undefined }, true],
    ['a 401 that survives renewal signs out', envelope(401, 'UNAUTHENTICATED'), insights, { kind: 'signin', error: 'unauthenticated (UNAUTHENTICATED)' }, false],
    ['a server error keeps the session', envelope(503, 'UNAVAILABLE'), insights, { kind: 'failed', error: 'unavailable (UNAVAILABLE)' }, true],
    ['a network error keeps the session', 'network', insights, { kind: 'failed', error: 'Failed to fetch' }, true],
    ['a success that is not JSON keeps the session', { status: 200, text: 'oops' }, insights, { kind: 'failed' }, true],
  ])('%s', async (_, meAnswer, probe, expected, kept) => {
    const { client, storage } = clientWith({
      'GET /admin/me': meAnswer,
      'GET /admin/insights': probe,
      'POST /auth/refresh': envelope(401, 'UNAUTHENTICATED'),
    });
    expect(await resolveStart(client)).toMatchObject(expected);
    expect(storage.get('fyx.admin.session') !== null).toBe(kept);
  });

  it('without a stored session it asks nothing and shows sign-in', async () => {
    const { client, calls } = clientWith({}, {});
    expect(await resolveStart(client)).toEqual({ kind: 'signin' });
    expect(calls).toEqual([]);
  });
});
