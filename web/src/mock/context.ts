// What every group of simulated operations shares: options, clock, storage and
// the live account state.
import { url } from '../contract';
import { defaultState, loadState, type AccountState } from './state';
import { createMockStorage, STATE_KEY, type MockMem, type MockStorage } from './storage';

export interface SimulatedOptions {
  /** Where everything is persisted; the page's local storage by default. */
  mem?: MockMem;
  /** Origin serving local game packs; read from "/dev-config.json" when absent. */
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
  /** The pack origin, looked up once per object. */
  packsOrigin(): Promise<string | null>;
}

// Only a web origin may serve packs: the game frame is loaded from it.
const webOrigin = (value: unknown): string | null => (url.safeParse(value).success ? (value as string) : null);

async function readDevConfig(): Promise<string | null> {
  try {
    const response = await fetch('/dev-config.json');
    if (!response.ok) return null;
    const config = (await response.json()) as { packsOrigin?: unknown } | null;
    return webOrigin(config?.packsOrigin);
  } catch {
    return null;
  }
}

/** `fresh` builds the account state used when storage holds none. */
export function createContext(options: SimulatedOptions, fresh: () => AccountState = defaultState): MockContext {
  const storage = createMockStorage(options.mem);
  const step = options.makeStepMs;
  let packs: Promise<string | null> | undefined =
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
    packsOrigin: () => (packs ??= readDevConfig()),
  };
  return context;
}
