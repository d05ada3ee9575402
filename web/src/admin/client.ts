// The console's own small HTTP client for the staff routes: bearer session, one shared renewal for
// concurrent 401s, and errors as `AdminApiError` values the pages turn into text.
import type { AdminSession, AdminSessionStore } from './session';

export type FetchLike = (input: string, init?: RequestInit) => Promise<Response>;

export class AdminApiError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly detail?: unknown,
  ) {
    super(message);
    this.name = 'AdminApiError';
  }
}

export const isAdminApiError = (error: unknown, code?: string): error is AdminApiError =>
  error instanceof AdminApiError && (code === undefined || error.code === code);

export interface AdminClient {
  request<T>(method: string, path: string, body?: unknown, retried?: boolean): Promise<T>;
  get<T>(path: string): Promise<T>;
  post<T>(path: string, body?: object): Promise<T>;
  put<T>(path: string, body: object): Promise<T>;
  q(params: Record<string, unknown>): string;
  cmd<T extends object>(body: T): T & { commandId: string };
  readonly store: AdminSessionStore;
}

const API_ROOT = '/api/v1';

/** Query text of the fields that hold something; nothing at all when none does. */
export function queryString(params: Record<string, unknown>): string {
  const search = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) {
    if (value === undefined || value === null || value === '') continue;
    search.set(key, String(value));
  }
  const text = search.toString();
  return text ? `?${text}` : '';
}

/** A version-4 UUID; built from the random source where the browser offers no `randomUUID`. */
export function newCommandId(source: Crypto | undefined = globalThis.crypto): string {
  if (typeof source?.randomUUID === 'function') return source.randomUUID();
  const bytes = new Uint8Array(16);
  source.getRandomValues(bytes);
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

interface Envelope {
  error?: { code?: unknown; message?: unknown; detail?: unknown };
}

function errorFrom(response: Response, parsed: unknown): AdminApiError {
  const envelope = (typeof parsed === 'object' && parsed !== null ? (parsed as Envelope).error : undefined) ?? {};
  const code = typeof envelope.code === 'string' ? envelope.code : `HTTP_${response.status}`;
  const message = typeof envelope.message === 'string' ? envelope.message : response.statusText || `HTTP ${response.status}`;
  return new AdminApiError(response.status, code, message, envelope.detail);
}

/** The answer's JSON; `undefined` for an empty body and a marker for text that is not JSON. */
const NOT_JSON = Symbol('not json');
async function readBody(response: Response): Promise<unknown> {
  const text = await response.text();
  if (text === '') return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return NOT_JSON;
  }
}

export interface AdminClientDeps {
  fetch: FetchLike;
  store: AdminSessionStore;
  /** Origin the API paths hang from; empty for the page's own origin. */
  base?: string;
}

export function adminClient({ fetch, store, base = '' }: AdminClientDeps): AdminClient {
  let renewal: Promise<boolean> | null = null;

  async function renewOnce(): Promise<boolean> {
    const session = store.read();
    if (!session?.refreshToken || !session.deviceId) return false;
    const { refreshToken, deviceId } = session;
    try {
      const response = await fetch(`${base}${API_ROOT}/auth/refresh`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ deviceId, refreshToken }),
      });
      if (!response.ok) return false;
      const answer = (await readBody(response)) as Record<string, unknown> | undefined;
      if (typeof answer?.accessToken !== 'string' || answer.accessToken === '') return false;
      // An answer without a new refresh token leaves the stored one in force.
      const renewed: AdminSession = {
        accessToken: answer.accessToken,
        refreshToken: typeof answer.refreshToken === 'string' && answer.refreshToken ? answer.refreshToken : refreshToken,
        deviceId,
      };
      store.write(renewed, refreshToken);
      return true;
    } catch {
      return false;
    }
  }

  /** Concurrent callers share one attempt; the next turn of the event loop starts afresh. */
  function renew(): Promise<boolean> {
    if (!renewal) {
      renewal = renewOnce();
      void renewal.then(() => setTimeout(() => (renewal = null), 0));
    }
    return renewal;
  }

  async function request<T>(method: string, path: string, body?: unknown, retried = false): Promise<T> {
    const session = store.read();
    const headers: Record<string, string> = {};
    if (session) headers.authorization = `Bearer ${session.accessToken}`;
    if (body !== undefined) headers['content-type'] = 'application/json';
    const response = await fetch(`${base}${API_ROOT}${path}`, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const parsed = await readBody(response);
    if (response.ok) {
      if (parsed === NOT_JSON) throw new AdminApiError(response.status, 'BAD_RESPONSE', 'Sunucu yanıtı okunamadı');
      return parsed as T;
    }
    const error = errorFrom(response, parsed);
    if (response.status === 401 && error.code !== 'TOTP_REQUIRED' && !retried && (await renew())) {
      return request<T>(method, path, body, true);
    }
    throw error;
  }

  return {
    request,
    get: (path) => request('GET', path),
    post: (path, body = {}) => request('POST', path, body),
    put: (path, body) => request('PUT', path, body),
    q: queryString,
    cmd: (body) => ({ ...body, commandId: newCommandId() }),
    store,
  };
}
