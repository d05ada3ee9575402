// Which Platform API implementation the page talks to, and the one handle every
// module reaches it through.
import { createSimulatedApi, type SimulatedOptions } from '../mock';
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

/** The simulated backend's options that the query fills. */
export const simulatedOptions = ({ fixture, makeStepMs, fail, empty }: QueryFlags): SimulatedOptions => ({
  fixture,
  ...(makeStepMs === undefined ? {} : { makeStepMs }),
  ...(fail === undefined ? {} : { fail }),
  ...(empty === undefined ? {} : { empty }),
});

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

// Building the simulated backend does no I/O, so it can stand in until the choice is made.
const original: PlatformApi = createSimulatedApi(simulatedOptions(readQueryFlags(pageQuery())));
let current: PlatformApi = original;

/**
 * The one handle every module holds. Each property read goes to the
 * implementation selected at that moment, so a later replacement reaches all
 * holders without them re-reading anything.
 */
export const activeApi: PlatformApi = new Proxy({} as PlatformApi, {
  get: (_target, key) => Reflect.get(current, key) as unknown,
  has: (_target, key) => key in current,
});

/** Accessors behind the handle (the debug hook exposes them). */
export const apiHandle = {
  get: (): PlatformApi => current,
  set(api: PlatformApi): void {
    current = api;
  },
  /** The simulated backend built when this module loaded. */
  original: (): PlatformApi => original,
};

/** Chooses the implementation for this page: the simulated backend or the HTTP client. */
export function selectApi(search: string = pageQuery(), settings: ApiSettings = buildSettings()): 'mock' | 'http' {
  const simulated = settings.mode === 'mock' || readQueryFlags(search).mock || (!settings.origin && settings.dev);
  current = simulated ? original : createHttpApi();
  return simulated ? 'mock' : 'http';
}
