// Who may call what: the bearer token's session, the authenticator step and the roles per route.
import type { StaffRole } from '../../contract';
import { ServiceError } from './reply';
import type { AdminState, StaffSession, UserRecord } from './state';

const ALL: readonly StaffRole[] = ['admin', 'moderator', 'finance', 'support'];
const MODERATION: readonly StaffRole[] = ['admin', 'moderator'];
const ADMIN: readonly StaffRole[] = ['admin'];

/** The roles each admin route admits, as the console's pages and controls offer them. */
export const routeRoles: Readonly<Record<string, readonly StaffRole[]>> = {
  'GET /api/v1/admin/me': ALL,
  'POST /api/v1/admin/totp/verify': ALL,
  'POST /api/v1/admin/totp/enrol': ALL,
  'POST /api/v1/admin/totp/enrol/confirm': ALL,
  // Every page's navigation badges read the dashboard counts.
  'GET /api/v1/admin/insights': ALL,
  'GET /api/v1/admin/review': MODERATION,
  'POST /api/v1/admin/review/:kind/:id': MODERATION,
  'GET /api/v1/admin/reports': ['admin', 'moderator', 'support'],
  'POST /api/v1/admin/reports/:id': ['admin', 'moderator', 'support'],
  'GET /api/v1/admin/takedowns': MODERATION,
  'POST /api/v1/admin/takedowns': MODERATION,
  'POST /api/v1/admin/takedowns/:id/restore': MODERATION,
  'GET /api/v1/admin/safety-cases': ADMIN,
  'POST /api/v1/admin/safety-cases/:id/filed': ADMIN,
  'GET /api/v1/admin/users': ALL,
  'GET /api/v1/admin/users/:id': ALL,
  'POST /api/v1/admin/users/:id/ban': MODERATION,
  'POST /api/v1/admin/users/:id/unban': MODERATION,
  'POST /api/v1/admin/users/:id/mute': MODERATION,
  'POST /api/v1/admin/users/:id/delete': ADMIN,
  'GET /api/v1/admin/users/:id/export': ADMIN,
  'GET /api/v1/admin/ai-spend': ['admin', 'moderator', 'finance'],
  'PUT /api/v1/admin/ai-budget': ADMIN,
  'GET /api/v1/admin/ledger': ['admin', 'finance', 'support'],
  'GET /api/v1/admin/audit': ADMIN,
  'GET /api/v1/admin/games': MODERATION,
  'POST /api/v1/admin/games/:slug/kill': ADMIN,
  'GET /api/v1/admin/core-requests': ['admin', 'moderator', 'finance'],
  'GET /api/v1/admin/flags': ADMIN,
  'PUT /api/v1/admin/flags/:key': ADMIN,
};

export interface Caller {
  readonly session: StaffSession;
  readonly user: UserRecord;
}

/** The caller behind an "authorization: Bearer <token>" header; 401 without a live session. */
export function callerOf(state: AdminState, authorization: string | null): Caller {
  const token = /^Bearer (.+)$/.exec(authorization ?? '')?.[1];
  const session = token === undefined ? undefined : state.sessions.find((candidate) => candidate.token === token);
  const user = session && state.users.find((candidate) => candidate.id === session.userId);
  if (!session || !user) throw new ServiceError('UNAUTHENTICATED', 'sign in first');
  return { session, user };
}

export const isEnrolled = (user: UserRecord): boolean => user.authenticator === 'enrolled';

/** Refuses a caller without a staff role, before the step, or without a role the route admits. */
export function admit(caller: Caller, routeKey: string, beforeTotp: boolean): void {
  const { session, user } = caller;
  if (user.roles.length === 0) throw new ServiceError('FORBIDDEN', 'not a staff account');
  if (!beforeTotp && !session.passed) {
    throw new ServiceError('TOTP_REQUIRED', 'enter the authenticator code', { enrolled: isEnrolled(user) });
  }
  const allowed = routeRoles[routeKey] ?? [];
  if (!user.roles.some((role) => allowed.includes(role))) throw new ServiceError('FORBIDDEN', 'your roles do not allow this');
}
