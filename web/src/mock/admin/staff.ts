// The staff member's own state, the authenticator step and session renewal.
import type { AdminMe, AuthRefreshReq, AuthSession, TotpVerifyReq } from '../../contract';
import { isEnrolled, type Caller } from './access';
import { ServiceError } from './reply';
import { SAMPLE_TOTP_CODE } from './sample';
import { audit, type Call, type Handler, type Service } from './service';
import type { UserRecord } from './state';

const SESSION_MS = 3_600_000;

export const adminMeOf = ({ session, user }: Caller): AdminMe => ({
  id: user.id,
  handle: user.handle,
  roles: user.roles,
  totpVerified: session.passed,
});

const wrongCode = (enrolled: boolean) => new ServiceError('TOTP_REQUIRED', 'the code is wrong', { enrolled });

const BASE32 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';

function newSecret(): string {
  const bytes = new Uint8Array(20);
  globalThis.crypto.getRandomValues(bytes);
  return Array.from(bytes, (byte) => BASE32[byte % 32]).join('');
}

const otpauthUri = (user: UserRecord, secret: string): string =>
  `otpauth://totp/FYX%20Admin:${encodeURIComponent(user.handle)}?secret=${secret}&issuer=FYX%20Admin`;

function pass(service: Service, caller: Caller, action: string): AdminMe {
  const before = adminMeOf(caller);
  caller.session.passed = true;
  const after = adminMeOf(caller);
  audit(service, caller, action, { type: 'staff', id: caller.user.id }, before, after);
  return after;
}

export const staffHandlers: Record<string, Handler> = {
  'GET /api/v1/admin/me': (_service, { caller }: Call) => adminMeOf(caller),

  'POST /api/v1/admin/totp/verify': (service, { caller, body }: Call<TotpVerifyReq>) => {
    if (!isEnrolled(caller.user) || body.code !== SAMPLE_TOTP_CODE) throw wrongCode(isEnrolled(caller.user));
    return pass(service, caller, 'totp.verify');
  },

  'POST /api/v1/admin/totp/enrol': (service, { caller }: Call) => {
    const { user } = caller;
    if (isEnrolled(user)) throw new ServiceError('TOTP_REQUIRED', 'an authenticator is already set up', { enrolled: true });
    const secret = newSecret();
    user.authenticator = 'pending';
    user.pendingSecret = secret;
    audit(service, caller, 'totp.enrol', { type: 'staff', id: user.id }, { authenticator: 'none' }, { authenticator: 'pending' });
    return { secret, otpauthUri: otpauthUri(user, secret) };
  },

  'POST /api/v1/admin/totp/enrol/confirm': (service, { caller, body }: Call<TotpVerifyReq>) => {
    const { user } = caller;
    if (user.authenticator !== 'pending' || body.code !== SAMPLE_TOTP_CODE) throw wrongCode(isEnrolled(user));
    user.authenticator = 'enrolled';
    delete user.pendingSecret;
    return pass(service, caller, 'totp.enrol_confirm');
  },
};

/** Renewal: the refresh token is spent and a new pair issued; the authenticator step carries over. */
export function refreshSession(service: Service, body: AuthRefreshReq): AuthSession {
  const { state } = service;
  const session = state.sessions.find((candidate) => candidate.refresh === body.refreshToken);
  const user = session && state.users.find((candidate) => candidate.id === session.userId);
  if (!session || !user) throw new ServiceError('UNAUTHENTICATED', 'the refresh token is not valid');
  const n = service.nextId('');
  const renewed = { token: `${session.token.split('~')[0]}~${n}`, refresh: `${session.refresh.split('~')[0]}~${n}`, userId: user.id, passed: session.passed };
  session.refresh = '';
  state.sessions.push(renewed);
  return { accessToken: renewed.token, refreshToken: renewed.refresh, expiresAt: service.now() + SESSION_MS, user: meOf(user) };
}

function meOf(user: UserRecord): AuthSession['user'] {
  return {
    id: user.id,
    handle: user.handle,
    displayName: user.displayName,
    ageBand: user.ageBand,
    birthYearSet: user.ageBand !== 'unknown',
    locale: 'tr',
    country: user.country,
    roles: user.roles,
    heroId: user.heroId,
    avatar: { head: user.heroId, top: user.heroId, photoState: 'none' },
    kunye: { title: '', badges: [], since: user.createdAt, favGames: [] },
    isGuest: user.isGuest,
    freeMakes: 0,
    consents: { tos: true, ai: false },
    identities: user.identities.map(({ provider }) => provider),
    profilePublic: true,
    createdAt: user.createdAt,
  };
}
