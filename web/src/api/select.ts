// Which Platform API implementation the page talks to, and the one handle every
// module reaches it through.
import { settings } from '../base/settings';
import { createHttpApi, type PlatformApi } from './http';

/** The page query's flags that choose and shape the API implementation. */
export interface QueryFlags {
  /** "mock" or "shellcheck" as a flag of its own. */
  mock: boolean;
  /** "shellcheck" anywhere in the query: the home shell's debug mode. */
  debug: boolean;
  /** Exactly "fixture=design". */
  fixture: boolean;
  makeStepMs?: number;
  fail?: string[];
  empty?: string[];
}

// Each flag starts the query or follows "&"; `search` may keep its leading "?".
const flag = (query: string, pattern: string): RegExpExecArray | null => new RegExp(`(?:^|&)${pattern}`).exec(query);
const names = (match: RegExpExecArray | null): string[] | undefined => match?.[1]?.split(',').filter(Boolean);

export function readQueryFlags(search: string): QueryFlags {
  const query = search.replace(/^\?/, '');
  const step = Number(flag(query, 'makeStepMs=(\\d+)')?.[1] ?? 0);
  const fail = names(flag(query, 'mockFail=([A-Za-z,]+)'));
  const empty = names(flag(query, 'mockEmpty=([A-Za-z,]+)'));
  return {
    mock: flag(query, '(?:mock|shellcheck)(?:=|&|$)') !== null,
    debug: query.includes('shellcheck'),
    fixture: flag(query, 'fixture=design(?:&|$)') !== null,
    ...(step > 0 ? { makeStepMs: step } : {}),
    ...(fail ? { fail } : {}),
    ...(empty ? { empty } : {}),
  };
}

/** Build settings that take part in the choice. */
export interface ApiSettings {
  /** "mock" keeps the simulated backend. */
  mode: string;
  /** The Platform API origin; empty when none is configured. */
  origin: string;
  dev: boolean;
}

const buildSettings = (): ApiSettings => ({ mode: settings.apiMode, origin: settings.apiOrigin, dev: settings.dev });

const pageQuery = (): string => globalThis.location?.search ?? '';

let simulated: (() => PlatformApi) | undefined;
let original: PlatformApi | undefined;
let current: PlatformApi | undefined;

function selected(): PlatformApi {
  if (!current) throw new Error('[api] used before an implementation was selected');
  return current;
}

/** The simulated backend handed to the selection, built on first use (building it does no I/O). */
function simulatedBackend(): PlatformApi {
  if (!simulated) throw new Error('[api] no simulated backend was handed to the selection');
  original ??= simulated();
  return original;
}

/**
 * The one handle every module holds. Each property read goes to the
 * implementation selected at that moment, so a later replacement reaches all
 * holders without them re-reading anything.
 */
export const activeApi: PlatformApi = new Proxy({} as PlatformApi, {
  get: (_target, key) => Reflect.get(selected(), key) as unknown,
  has: (_target, key) => key in selected(),
});

/** Accessors behind the handle (the debug hook exposes them). */
export const apiHandle = {
  get: (): PlatformApi => selected(),
  set(api: PlatformApi): void {
    current = api;
  },
  /** The simulated backend that start-up handed to the selection. */
  original: (): PlatformApi => simulatedBackend(),
};

/**
 * Chooses the implementation for this page: the simulated backend (which start-up builds and
 * hands in, so this layer does not depend on it) or the HTTP client.
 */
export function selectApi(
  buildSimulated: () => PlatformApi,
  search: string = pageQuery(),
  settings: ApiSettings = buildSettings(),
): 'mock' | 'http' {
  simulated = buildSimulated;
  original = undefined;
  const useSimulated = settings.mode === 'mock' || readQueryFlags(search).mock || (!settings.origin && settings.dev);
  current = useSimulated ? simulatedBackend() : createHttpApi();
  return useSimulated ? 'mock' : 'http';
}
