// A fetch that answers from a script of routes and records every call, for the console's units.
import { adminClient } from '../../src/admin/client';
import { adminSessionStore, memoryStore } from '../../src/admin/session';

export interface Call {
  method: string;
  path: string;
  body: unknown;
  auth: string | null;
}

/** An answer: status and JSON body, raw text, or a thrown network error. */
export type Answer = { status?: number; json?: unknown; text?: string } | 'network';
export type Script = Record<string, Answer | ((call: Call) => Answer)>;

export function scriptedFetch(script: Script) {
  const calls: Call[] = [];
  const fetch = async (input: string, init: RequestInit = {}): Promise<Response> => {
    const url = new URL(input, 'http://127.0.0.1');
    const headers = new Headers(init.headers);
    const call: Call = {
      method: init.method ?? 'GET',
      path: url.pathname.replace(/^\/api\/v1/, '') + url.search,
      body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined,
      auth: headers.get('authorization'),
    };
    calls.push(call);
    const entry = script[`${call.method} ${call.path}`] ?? script[`${call.method} ${url.pathname.replace(/^\/api\/v1/, '')}`];
    const answer = typeof entry === 'function' ? entry(call) : (entry ?? { status: 404, json: { error: { code: 'NOT_FOUND', message: 'yok' } } });
    if (answer === 'network') throw new TypeError('Failed to fetch');
    const text = answer.text ?? (answer.json === undefined ? '' : JSON.stringify(answer.json));
    return new Response(text, { status: answer.status ?? 200 });
  };
  return { fetch, calls };
}

export const envelope = (status: number, code: string, detail?: unknown): Answer => ({
  status,
  json: { error: { code, message: code.toLowerCase(), detail } },
});

export function clientWith(script: Script, stored: Record<string, string> = { 'fyx.admin.session': JSON.stringify({ accessToken: 'admin', refreshToken: 'refresh-1', deviceId: 'dev-1' }) }) {
  const storage = memoryStore(stored);
  const { fetch, calls } = scriptedFetch(script);
  const client = adminClient({ fetch, store: adminSessionStore(storage) });
  return { client, calls, storage, fetch };
}
