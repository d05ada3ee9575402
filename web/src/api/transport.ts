import { errorEnvelope } from '../contract';
import { ApiError } from './errors';

export type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
export type Fetch = typeof globalThis.fetch;

// Errors built from a well-formed contract envelope. Only these are the
// service's considered answer; a bare 4xx may come from a proxy or gateway.
const enveloped = new WeakSet<ApiError>();

/** True when the error came from a response carrying a contract error envelope. */
export const fromEnvelope = (err: unknown): boolean => err instanceof ApiError && enveloped.has(err);

const messageOf = (err: unknown): string => (err instanceof Error ? err.message : '');

async function jsonOrUndefined(response: Response): Promise<unknown> {
  try {
    return JSON.parse(await response.text());
  } catch {
    return undefined;
  }
}

/** The `ApiError` of a non-2xx response: the envelope's code where there is one, else "INTERNAL". */
export async function errorFrom(response: Response): Promise<ApiError> {
  const body = await jsonOrUndefined(response);
  const envelope = (body as { error?: unknown } | undefined)?.error;
  if (typeof envelope !== 'object' || envelope === null) {
    return new ApiError('INTERNAL', response.statusText, response.status);
  }
  const { code, message, detail } = envelope as { code?: unknown; message?: unknown; detail?: unknown };
  const err = new ApiError(
    typeof code === 'string' ? code : 'INTERNAL',
    typeof message === 'string' ? message : response.statusText,
    response.status,
    detail,
  );
  if (errorEnvelope.safeParse(body).success) enveloped.add(err);
  return err;
}

/**
 * The value of a response: its error raised, nothing for 204, else the JSON
 * body. A success whose body is not JSON is a service fault, reported as
 * such rather than as a bare parse error.
 */
export async function resultOf(response: Response): Promise<unknown> {
  if (!response.ok) throw await errorFrom(response);
  if (response.status === 204) return undefined;
  const text = await response.text();
  try {
    return JSON.parse(text);
  } catch {
    throw new ApiError('INTERNAL', 'response is not JSON', response.status);
  }
}

export interface Transport {
  rawRequest(method: Method, path: string, body?: unknown, token?: string): Promise<Response>;
  publicRequest(method: Method, path: string, body?: unknown): Promise<unknown>;
}

export function createTransport(origin: string, fetcher: Fetch): Transport {
  const rawRequest: Transport['rawRequest'] = async (method, path, body, token) => {
    const headers: Record<string, string> = { Accept: 'application/json' };
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (token !== undefined) headers.Authorization = `Bearer ${token}`;
    try {
      return await fetcher(origin + path, {
        method,
        headers,
        ...(body !== undefined && { body: JSON.stringify(body) }),
      });
    } catch (err) {
      throw new ApiError('NETWORK', messageOf(err) || 'network error', 0);
    }
  };
  return {
    rawRequest,
    publicRequest: async (method, path, body) => resultOf(await rawRequest(method, path, body)),
  };
}
