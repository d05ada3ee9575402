import type { BootstrapCache } from './cache';
import { isApiError } from './errors';
import type { Sessions } from './session';
import { errorFrom, resultOf, type Method, type Transport } from './transport';

export type AuthedRequest = (method: Method, path: string, body?: unknown) => Promise<unknown>;

/** Requests sent with the player's session, renewed once when the service says it lapsed. */
export function createAuthedRequest(sessions: Sessions, transport: Transport, cache: BootstrapCache): AuthedRequest {
  return async (method, path, body) => {
    if (method !== 'GET') cache.discard();
    const session = await sessions.ensureSession();
    let response = await transport.rawRequest(method, path, body, session.accessToken);
    if (response.status === 401) {
      const err = await errorFrom(response);
      if (!isApiError(err, 'TOKEN_EXPIRED') && !isApiError(err, 'UNAUTHENTICATED')) throw err;
      // In a burst of refused requests the first one already renewed the
      // session; forcing another renewal for each of the others would only
      // spend refresh tokens.
      const unchanged = sessions.read()?.accessToken === session.accessToken;
      const renewed = await sessions.ensureSession(unchanged);
      response = await transport.rawRequest(method, path, body, renewed.accessToken);
    }
    return resultOf(response);
  };
}
