// A stand-in for the mobile container's global object and its plug-ins, written from the calls
// the client makes. Every plug-in method and API operation records its calls and answers what the
// test scripted: a value, a rejection, a held (deferred) promise or one that never settles.
import { ApiError } from '../../src/api/errors';

/** One scripted answer: called with the call's arguments, its result (or throw) is the answer. */
export type Answer = (...args: any[]) => unknown;

export const value = (result: unknown): Answer => () => result;
export const rejection = (error: unknown): Answer => () => Promise.reject(error);
export const never: Answer = () => new Promise(() => {});
export const apiError = (code: string, status: number, detail?: unknown) => new ApiError(code, code.toLowerCase(), status, detail);

/** Calls recorded by name, answers taken from per-name queues whose last entry stays. */
export class Scripted {
  readonly calls: Array<{ name: string; args: unknown[] }> = [];
  private readonly queues = new Map<string, Answer[]>();

  /** Queues answers for `name`; the last one keeps answering once the others are used. */
  on(name: string, ...answers: Answer[]): this {
    this.queues.set(name, answers);
    return this;
  }

  callsOf(name: string): unknown[][] {
    return this.calls.filter((call) => call.name === name).map((call) => call.args);
  }

  protected invoke(name: string, args: unknown[]): Promise<unknown> {
    this.calls.push({ name, args });
    const queue = this.queues.get(name) ?? [];
    const answer = queue.length > 1 ? queue.shift()! : queue[0];
    return Promise.resolve().then(() => answer?.(...args));
  }
}

type Handler = (event: any) => unknown;

/** A plug-in: the named methods, `addListener` handing back a removable handle, and `emit`. */
export class FakePlugin extends Scripted {
  readonly listeners = new Map<string, Set<Handler>>();
  [method: string]: unknown;

  constructor(methods: readonly string[], defaults: Record<string, Answer> = {}) {
    super();
    for (const name of methods) {
      this[name] = (...args: unknown[]) => this.invoke(name, args);
      if (defaults[name]) this.on(name, defaults[name]);
    }
  }

  addListener(event: string, handler: Handler): Promise<{ remove: () => Promise<void> }> {
    this.calls.push({ name: 'addListener', args: [event] });
    const set = this.listeners.get(event) ?? new Set<Handler>();
    set.add(handler);
    this.listeners.set(event, set);
    return Promise.resolve({ remove: async () => void set.delete(handler) });
  }

  emit(event: string, data: unknown): void {
    for (const handler of [...(this.listeners.get(event) ?? [])]) void handler(data);
  }

  listening(event: string): number {
    return this.listeners.get(event)?.size ?? 0;
  }
}

export const fakeIdentity = () => new FakePlugin(['proof'], { proof: value({ ok: false, reason: 'not_signed_in' }) });

export const fakePush = () =>
  new FakePlugin(['checkPermissions', 'requestPermissions', 'register'], {
    checkPermissions: value({ receive: 'granted' }),
    requestPermissions: value({ receive: 'granted' }),
    register: value(undefined),
  });

export const fakeLevelPlay = () =>
  new FakePlugin(
    ['getTrackingAuthorizationStatus', 'requestTrackingAuthorization', 'initialize', 'loadRewarded', 'isReady', 'setDynamicUserId', 'showRewarded'],
    {
      getTrackingAuthorizationStatus: value({ status: 'authorized' }),
      initialize: value(undefined),
      loadRewarded: value(undefined),
      isReady: value({ ready: true }),
      setDynamicUserId: value({ valid: true }),
      showRewarded: value({ shown: true, rewarded: true }),
    },
  );

export const fakeStore = () =>
  new FakePlugin(
    ['isBillingSupported', 'getProducts', 'purchaseProduct', 'getPurchases', 'restorePurchases', 'consumePurchase', 'acknowledgePurchase'],
    {
      isBillingSupported: value({ isBillingSupported: true }),
      getProducts: value({ products: [] }),
      getPurchases: value({ purchases: [] }),
      restorePurchases: value(undefined),
      consumePurchase: value(undefined),
      acknowledgePurchase: value(undefined),
    },
  );

export const fakeUpdater = () =>
  new FakePlugin(['notifyAppReady', 'current', 'download', 'set'], {
    notifyAppReady: value(undefined),
    current: value({ native: '2.1.0', bundle: { id: 'builtin', version: 'builtin' } }),
    download: value({ id: 'bundle-7' }),
    set: value(undefined),
  });

export interface ContainerOptions {
  native?: boolean;
  platform?: string;
  plugins?: Record<string, object>;
  /** Plug-ins present in `Plugins` that the container reports unavailable. */
  unavailable?: readonly string[];
  /** Every member of the container throws when read. */
  throwing?: boolean;
}

/** The container's global object (`Capacitor`), inside a fresh global of its own. */
export function fakeGlobal(options: ContainerOptions = {}): { Capacitor: object } {
  const { native = true, platform = 'android', plugins = {}, unavailable = [], throwing = false } = options;
  const cap = {
    isNativePlatform: () => native,
    getPlatform: () => platform,
    isPluginAvailable: (name: string) => name in plugins && !unavailable.includes(name),
    Plugins: plugins,
  };
  if (!throwing) return { Capacitor: cap };
  return {
    get Capacitor(): object {
      throw new Error('container gone');
    },
  };
}

/** A Platform API client whose operations record their calls and answer as scripted. */
export class FakeApi extends Scripted {
  [operation: string]: unknown;

  constructor(scripts: Record<string, Answer> = {}) {
    super();
    for (const [name, answer] of Object.entries(scripts)) {
      this.on(name, answer);
      this[name] = (...args: unknown[]) => this.invoke(name, args);
    }
  }
}
