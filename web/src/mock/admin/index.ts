// The fake admin service: one fetch-compatible function that answers the staff routes and session
// renewal in the page, from sample data that changes as staff act. It never touches the network.
import { safeStorage, type KeyStore } from '../../base/storage';
import { authRefreshReq, failureCode, matchRoute, routeSchemas, type RouteDescriptor, type z } from '../../contract';
import { admit, callerOf } from './access';
import { moderationHandlers } from './moderation';
import { operationHandlers } from './operations';
import { playerHandlers } from './players';
import { refusal, ServiceError, success, toResponse, type Answer } from './reply';
import { sampleState } from './sample';
import type { Handler, Service } from './service';
import { refreshSession, staffHandlers } from './staff';
import { loadAdminState, saveAdminState } from './state';

export type AdminFetch = (input: RequestInfo | URL, init?: RequestInit) => Promise<Response>;

export interface AdminFakeOptions {
  /** Where the state is kept; the page's local storage by default. */
  store?: KeyStore;
  now?: () => number;
  /** Access tokens whose sessions start past the authenticator step. */
  passed?: readonly string[];
}

export { ADMIN_STATE_KEY } from './state';
export { sampleSignIns, SAMPLE_TOTP_CODE } from './sample';

const handlers: Record<string, Handler> = { ...staffHandlers, ...moderationHandlers, ...playerHandlers, ...operationHandlers };

const REFRESH = 'POST /api/v1/auth/refresh';

interface Incoming {
  method: string;
  url: URL;
  authorization: string | null;
  text: string;
}

const pageOrigin = (): string => {
  const origin = (globalThis as { location?: { origin?: string } }).location?.origin;
  return origin && /^https?:/.test(origin) ? origin : 'http://127.0.0.1';
};

async function readRequest(input: RequestInfo | URL, init: RequestInit | undefined): Promise<Incoming> {
  const request = typeof Request !== 'undefined' && input instanceof Request ? input : undefined;
  const href = request ? request.url : String(input);
  const headers = new Headers(init?.headers ?? request?.headers);
  let text = '';
  if (init?.body !== undefined && init.body !== null) text = await new Response(init.body).text();
  else if (request) text = await request.text();
  return {
    method: (init?.method ?? request?.method ?? 'GET').toUpperCase(),
    url: new URL(href, pageOrigin()),
    authorization: headers.get('authorization'),
    text,
  };
}

function checked<T>(schema: z.ZodType<T> | undefined, value: unknown): T {
  if (!schema) return undefined as T;
  const result = schema.safeParse(value);
  if (result.success) return result.data;
  const issues = result.error.issues.map(({ path, message }) => ({ path: path.join('.'), message }));
  throw new ServiceError(failureCode(result.error), 'the request does not fit its record', { issues });
}

function bodyOf(text: string): unknown {
  if (text.trim() === '') return {};
  try {
    return JSON.parse(text) as unknown;
  } catch {
    throw new ServiceError('VALIDATION', 'the body is not JSON');
  }
}

const routeKey = (route: RouteDescriptor): string => `${route.method} ${route.path}`;

export function createAdminFake(options: AdminFakeOptions = {}): AdminFetch {
  const store = options.store ?? safeStorage;
  const now = options.now ?? Date.now;
  const fresh = () => {
    const state = sampleState(now());
    for (const session of state.sessions) session.passed = options.passed?.includes(session.token) ?? false;
    return state;
  };
  const service: Service = {
    state: loadAdminState(store, fresh),
    now,
    nextId(prefix) {
      service.state.seq += 1;
      return `${prefix}${service.state.seq}`;
    },
  };

  function answer(incoming: Incoming): Answer {
    const match = matchRoute(incoming.method, incoming.url.pathname);
    const key = match && routeKey(match.route);
    if (key === REFRESH) return success(refreshSession(service, checked(authRefreshReq, bodyOf(incoming.text))));
    const handler = key && handlers[key];
    if (!match || !key || !handler) throw new ServiceError('NOT_FOUND', 'no such admin route');
    const { route, params } = match;
    const caller = callerOf(service.state, incoming.authorization);
    admit(caller, key, route.beforeTotp === true);
    const schemas = routeSchemas(route);
    const query = checked(schemas.query, Object.fromEntries(incoming.url.searchParams));
    const body = checked(schemas.body, schemas.body ? bodyOf(incoming.text) : undefined);
    const commandId = (body as { commandId?: string } | undefined)?.commandId;
    const command = `${incoming.method} ${incoming.url.pathname}`;
    if (commandId !== undefined) {
      const earlier = service.state.commands[commandId];
      if (earlier && earlier.route !== command) throw new ServiceError('CONFLICT', 'this command id was used for another action');
      if (earlier) return success(earlier.body);
    }
    // A copy, so that a remembered answer does not follow later changes of the state.
    const result = structuredClone(handler(service, { params, query, body, caller, origin: incoming.url.origin }));
    if (commandId !== undefined) service.state.commands[commandId] = { route: command, body: result };
    return success(result);
  }

  return async (input, init) => {
    const incoming = await readRequest(input, init);
    // Every answer is worked out on a copy, so a refused request leaves no half-done change behind.
    const before = service.state;
    service.state = structuredClone(before);
    try {
      const reply = answer(incoming);
      saveAdminState(store, service.state);
      return toResponse(reply);
    } catch (error) {
      service.state = before;
      if (error instanceof ServiceError) return toResponse(refusal(error));
      throw error;
    }
  };
}
