import type { AuthGuestReq, AuthGuestSession, AuthSession, Locale, Platform } from '../contract';
import { deviceId } from './device';
import { ApiError, isApiError } from './errors';
import type { BootstrapCache } from './cache';
import type { KeyStore } from '../base/storage';
import { fromEnvelope, type Transport } from './transport';

export const SESSION_KEY = 'fyx.session';
/** A session this close to its end is renewed before use rather than sent and refused. */
export const REFRESH_MARGIN_MS = 30_000;

export interface StoredSession {
  accessToken: string;
  refreshToken: string;
  expiresAt: number;
  isGuest: boolean;
}

export const isFresh = (session: StoredSession, now: number): boolean =>
  session.expiresAt - REFRESH_MARGIN_MS > now;

function parseSession(text: string | null): StoredSession | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== 'object' || value === null) return null;
    const { accessToken, refreshToken, expiresAt, isGuest } = value as Record<string, unknown>;
    if (typeof accessToken !== 'string' || typeof refreshToken !== 'string') return null;
    if (typeof expiresAt !== 'number' || typeof isGuest !== 'boolean') return null;
    return { accessToken, refreshToken, expiresAt, isGuest };
  } catch {
    return null;
  }
}

export interface SessionDeps {
  store: KeyStore;
  now: () => number;
  uuid: () => string;
  platform: Platform;
  locale: () => string;
  tz: () => string;
  transport: Transport;
  cache: BootstrapCache;
}

export interface Sessions {
  read(): StoredSession | null;
  /** Stores a session (null deletes it). The cached records belonged to the previous one. */
  write(session: StoredSession | null): void;
  /** Stores the session of an auth answer; `isGuest` defaults to the answer's user. */
  adopt(answer: AuthSession, isGuest?: boolean): StoredSession;
  deviceId(): string;
  guestSignIn(): Promise<StoredSession>;
  refreshSession(old: StoredSession): Promise<StoredSession>;
  ensureSession(force?: boolean): Promise<StoredSession>;
  /** Makes the next guest sign-in ask for the bootstrap record along with the session. */
  setBootstrapFlag(on: boolean): void;
}

// A refusal is the service's considered "no" to this refresh token. Rate limits,
// timeouts, server faults and answers without an envelope (proxies, gateways)
// say nothing about the token, so the session is kept for another try.
const isRefusal = (err: unknown): boolean =>
  isApiError(err) && fromEnvelope(err) && err.status >= 400 && err.status < 500 && err.status !== 408 && err.status !== 429;

export function createSessions(deps: SessionDeps): Sessions {
  const { store, now, cache, transport } = deps;
  let pending: Promise<StoredSession> | undefined;
  let bootstrapFlag = false;

  const sessions: Sessions = {
    read: () => parseSession(store.get(SESSION_KEY)),
    write(session) {
      if (session) store.set(SESSION_KEY, JSON.stringify(session));
      else store.del(SESSION_KEY);
      cache.discard();
    },
    adopt(answer, isGuest) {
      const session: StoredSession = {
        accessToken: answer.accessToken,
        refreshToken: answer.refreshToken,
        expiresAt: answer.expiresAt,
        isGuest: isGuest ?? answer.user?.isGuest ?? true,
      };
      sessions.write(session);
      return session;
    },
    deviceId: () => deviceId(store, deps.uuid),
    async guestSignIn() {
      const query = bootstrapFlag ? '?bootstrap=1' : '';
      bootstrapFlag = false;
      const body: AuthGuestReq = {
        deviceId: sessions.deviceId(),
        platform: deps.platform,
        locale: deps.locale() as Locale,
        tz: deps.tz(),
      };
      const answer = (await transport.publicRequest('POST', `/api/v1/auth/guest${query}`, body)) as AuthGuestSession;
      const session = sessions.adopt(answer);
      if (answer.bootstrap) cache.prime(answer.bootstrap);
      return session;
    },
    async refreshSession(old) {
      try {
        const answer = await transport.publicRequest('POST', '/api/v1/auth/refresh', {
          deviceId: sessions.deviceId(),
          refreshToken: old.refreshToken,
        });
        return sessions.adopt(answer as AuthSession, old.isGuest);
      } catch (err) {
        if (!isRefusal(err)) throw err;
        sessions.write(null);
        if (old.isGuest) return sessions.guestSignIn();
        throw new ApiError('UNAUTHENTICATED', 'signed out', 0);
      }
    },
    ensureSession(force = false) {
      if (pending) return pending;
      const stored = sessions.read();
      if (stored && !force && isFresh(stored, now())) return Promise.resolve(stored);
      const started = stored ? sessions.refreshSession(stored) : sessions.guestSignIn();
      pending = started;
      const settle = () => {
        if (pending === started) pending = undefined;
      };
      started.then(settle, settle);
      return started;
    },
    setBootstrapFlag(on) {
      bootstrapFlag = on;
    },
  };
  return sessions;
}
