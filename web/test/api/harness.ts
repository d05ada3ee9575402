import { createHttpApi, type HttpApiOptions } from '../../src/api';
import { SESSION_KEY, type StoredSession } from '../../src/api/session';
import { createSafeStorage, type KeyStore } from '../../src/base/storage';
import { memoryBacking } from '../support/doubles';
import { startContractServer, type ContractServer, type LoggedRequest } from './server/contract-server';

/** Local storage as the page would have it, kept in a map. */
export function memoryStorage(): KeyStore & { map: Map<string, string> } {
  const backing = memoryBacking();
  return Object.assign(createSafeStorage(() => backing), { map: backing.items });
}

export interface Harness {
  server: ContractServer;
  store: ReturnType<typeof memoryStorage>;
  api: ReturnType<typeof createHttpApi>;
  /** The requests logged since the last call (all of them the first time). */
  take(): LoggedRequest[];
  /** "METHOD path+query" of each request since the last `take`/`lines`. */
  lines(): string[];
  stored(): StoredSession | null;
  stop(): Promise<void>;
}

/** `skewMs` sets the client's clock off the server's. */
export async function startHarness(options: Partial<HttpApiOptions> = {}, skewMs = 0): Promise<Harness> {
  const server = await startContractServer();
  const store = memoryStorage();
  const api = createHttpApi({
    origin: `${server.origin}/`,
    fetch: globalThis.fetch,
    store,
    now: () => server.clock.now() + skewMs,
    platform: 'desktop',
    locale: () => 'tr',
    tz: () => 'Europe/Istanbul',
    ...options,
  });
  let seen = 0;
  const take = () => {
    const fresh = server.log.slice(seen);
    seen = server.log.length;
    return fresh;
  };
  return {
    server,
    store,
    api,
    take,
    lines: () => take().map((entry) => `${entry.method} ${entry.path}${entry.search}`),
    stored: () => {
      const text = store.get(SESSION_KEY);
      return text === null ? null : (JSON.parse(text) as StoredSession);
    },
    stop: () => server.stop(),
  };
}

/** Waits until `condition` holds, checking between event-loop turns; fails after `limitMs`. */
export async function until(condition: () => boolean, limitMs = 5000): Promise<void> {
  const deadline = Date.now() + limitMs;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error('condition not met in time');
    await new Promise((resolve) => setImmediate(resolve));
  }
}

/** A promise with its resolver, to hold a server answer until the test lets it go. */
export function gate(): { hold: Promise<void>; release: () => void } {
  let release = () => {};
  const hold = new Promise<void>((resolve) => (release = resolve));
  return { hold, release };
}
