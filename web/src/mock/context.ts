// What every group of simulated operations shares: options, clock, storage and
// the live account state.
import { detectPlatform } from '../api/platform';
import { url } from '../contract';
import { DESKTOP_PACK_SCHEME, type PackSite } from './packs';
import { defaultState, loadState, type AccountState } from './state';
import { createMockStorage, STATE_KEY, type MockMem, type MockStorage } from './storage';

export interface SimulatedOptions {
  /** Where everything is persisted; the page's local storage by default. */
  mem?: MockMem;
  /**
   * Origin serving local game packs. When absent: the desktop shell's own pack origins in the
   * shell, else the origin named by "/dev-config.json".
   */
  packsOrigin?: string | null;
  /** Design fixtures on. */
  fixture?: boolean;
  /** Duration of one stage of the make pipeline; 0 or absent means the default. */
  makeStepMs?: number;
  now?: () => number;
  /** Operations that fail like a lost network; true for all but `reset`. */
  fail?: readonly string[] | true;
  /** Operations that answer an empty result. */
  empty?: readonly string[];
}

export const DEFAULT_MAKE_STEP_MS = 700;

export interface MockContext {
  readonly storage: MockStorage;
  readonly now: () => number;
  readonly fixture: boolean;
  readonly makeStepMs: number;
  /** The live account state; `persist` writes it back. */
  state: AccountState;
  persist(): void;
  /** Where the packs are served, looked up once per object; null when nowhere. */
  packSite(): Promise<PackSite | null>;
}

// Only a web origin may serve packs: the game frame is loaded from it.
const webOrigin = (value: unknown): PackSite | null =>
  url.safeParse(value).success ? { origin: value as string } : null;

async function readDevConfig(): Promise<PackSite | null> {
  try {
    const response = await fetch('/dev-config.json');
    if (!response.ok) return null;
    const config = (await response.json()) as { packsOrigin?: unknown } | null;
    return webOrigin(config?.packsOrigin);
  } catch {
    return null;
  }
}

// The desktop shell bundles the packs, so it needs no development file.
const findPacks = (): Promise<PackSite | null> =>
  detectPlatform() === 'desktop' ? Promise.resolve({ scheme: DESKTOP_PACK_SCHEME }) : readDevConfig();

/** `fresh` builds the account state used when storage holds none. */
export function createContext(options: SimulatedOptions, fresh: () => AccountState = defaultState): MockContext {
  const storage = createMockStorage(options.mem);
  const step = options.makeStepMs;
  let packs: Promise<PackSite | null> | undefined =
    options.packsOrigin === undefined ? undefined : Promise.resolve(webOrigin(options.packsOrigin));
  const context: MockContext = {
    storage,
    now: options.now ?? Date.now,
    fixture: options.fixture ?? false,
    makeStepMs: step !== undefined && step > 0 ? step : DEFAULT_MAKE_STEP_MS,
    state: loadState(storage, fresh),
    persist() {
      storage.write(STATE_KEY, JSON.stringify(context.state));
    },
    packSite: () => (packs ??= findPacks()),
  };
  return context;
}
