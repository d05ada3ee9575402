// Gem packs bought through the App Store or Google Play. Every store transaction is verified and
// credited by the server, and finished in the store only after that, so a purchase interrupted
// anywhere (app killed, no connection, server down) stays in the store's queue and is replayed
// at start-up, on returning to the foreground and on a back-off timer until it is settled.
import { ApiError, isApiError } from '../api/errors';
import type { GemPack, PurchaseGrant, WalletView } from '../contract';
import type { PurchaseAdapter, PurchaseOutcome } from './purchases';
import { errorText, type NativePlatform } from './plugins';

export const REPLAY_SCHEDULE_MS = [15000, 60000, 300000, 900000] as const;
const PRODUCT_TYPE = 'inapp';

export interface StoreTransaction {
  productIdentifier?: string;
  transactionId?: string;
  purchaseToken?: string;
  orderId?: string;
  purchaseState?: string | number;
  jwsRepresentation?: string;
  revocationDate?: unknown;
}

export interface StorePlugin {
  isBillingSupported?: () => Promise<{ isBillingSupported?: boolean } | undefined>;
  getProducts(options: { productIdentifiers: string[]; productType: string }): Promise<{ products?: Array<{ identifier?: string; priceString?: string }> } | undefined>;
  addListener(event: 'transactionUpdated', handler: (transaction: StoreTransaction) => void): Promise<unknown>;
  purchaseProduct(options: {
    productIdentifier: string;
    productType: string;
    quantity: number;
    isConsumable: boolean;
    autoAcknowledgePurchases: boolean;
  }): Promise<StoreTransaction | undefined>;
  getPurchases?: (options: { productType: string }) => Promise<{ purchases?: StoreTransaction[] } | undefined>;
  restorePurchases(): Promise<unknown>;
  consumePurchase?: (options: { purchaseToken: string }) => Promise<unknown>;
  acknowledgePurchase?: (options: { purchaseToken: string }) => Promise<unknown>;
}

type RestoreEntry = string | { productId: string; token: string };

export interface StoreApi {
  gemPacks(): Promise<{ packs: GemPack[] }>;
  wallet(): Promise<WalletView>;
  iapApple(productId: string, signedTransaction: string): Promise<PurchaseGrant>;
  iapGoogle(productId: string, purchaseToken: string, orderId?: string): Promise<PurchaseGrant>;
  iapRestore(store: 'apple' | 'google', transactions: RestoreEntry[]): Promise<PurchaseGrant[]>;
}

export interface NativePurchaseDeps {
  plugin: StorePlugin | undefined;
  platform: NativePlatform;
  api: StoreApi;
  /** Store product ids of gem packs start with this prefix. */
  productPrefix: string;
  /** A replayed transaction was credited. */
  onCredited: (grant: PurchaseGrant) => void;
  /** The balance changed elsewhere (a purchase credited before); the wallet should be read again. */
  onWalletStale?: () => void;
  retryMs?: readonly number[];
  doc?: Document;
}

export interface NativePurchases extends PurchaseAdapter {
  readonly kind: 'native';
  init(): Promise<void>;
  restore(): Promise<PurchaseGrant[]>;
  scan(): Promise<number>;
}

/** "used": the server credited this transaction before. */
type Outcome = { kind: 'granted'; grant: PurchaseGrant } | { kind: 'rejected' } | { kind: 'retry' } | { kind: 'used' };

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** How the server's answer to a transaction is taken. */
export function classify(error: unknown): Outcome {
  if (isApiError(error, 'RECEIPT_USED')) return { kind: 'used' };
  if (isApiError(error, 'RECEIPT_INVALID') && (error.detail as { retry?: unknown } | undefined)?.retry === true) return { kind: 'retry' };
  if (isApiError(error) && error.status >= 400 && error.status <= 499 && ![401, 408, 429].includes(error.status)) return { kind: 'rejected' };
  return { kind: 'retry' };
}

export function createNativePurchases(deps: NativePurchaseDeps): NativePurchases {
  const { plugin, platform, api } = deps;
  const android = platform === 'android';
  const schedule = deps.retryMs ?? REPLAY_SCHEDULE_MS;
  const gemPack = new RegExp(`^${escape(deps.productPrefix)}\\.gems_\\d+$`);
  const prices = new Map<string, string>();
  const inFlight = new Map<string, Promise<Outcome>>();
  let attempts = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let initialised = false;
  let initRun: Promise<void> | null = null;
  let listening = false;

  const keyOf = (tx: StoreTransaction | undefined): string | undefined =>
    (android ? tx?.purchaseToken || tx?.transactionId : tx?.transactionId) || undefined;
  const isGemPack = (tx: StoreTransaction) => typeof tx.productIdentifier === 'string' && gemPack.test(tx.productIdentifier);
  const revoked = (tx: StoreTransaction) => tx.revocationDate !== undefined && tx.revocationDate !== null && tx.revocationDate !== '';

  const verify = async (tx: StoreTransaction): Promise<Outcome> => {
    const product = tx.productIdentifier ?? '';
    try {
      if (android) {
        if (!tx.purchaseToken) return { kind: 'rejected' };
        return { kind: 'granted', grant: await api.iapGoogle(product, tx.purchaseToken, tx.orderId) };
      }
      if (!tx.jwsRepresentation) return { kind: 'rejected' };
      return { kind: 'granted', grant: await api.iapApple(product, tx.jwsRepresentation) };
    } catch (error) {
      return classify(error);
    }
  };

  const finish = async (key: string): Promise<void> => {
    try {
      if (android) await plugin?.consumePurchase?.({ purchaseToken: key });
      else await plugin?.acknowledgePurchase?.({ purchaseToken: key });
    } catch (error) {
      console.warn('[iap] finish', errorText(error));
    }
  };

  const scheduleReplay = (): void => {
    if (timer !== null || attempts >= schedule.length) return;
    timer = setTimeout(() => {
      timer = null;
      attempts += 1;
      void scan();
    }, schedule[attempts]);
  };

  /** Verifies a transaction and acts on the answer; one run per transaction key at a time. */
  const settle = (tx: StoreTransaction, key: string): Promise<Outcome> => {
    const running = inFlight.get(key);
    if (running) return running;
    const outcome = (async () => {
      const result = await verify(tx);
      if (result.kind === 'granted') {
        attempts = 0;
        await finish(key);
      } else if (result.kind === 'used') {
        await finish(key);
        deps.onWalletStale?.();
      } else if (result.kind === 'retry') {
        scheduleReplay();
      }
      return result;
    })().finally(() => inFlight.delete(key));
    inFlight.set(key, outcome);
    return outcome;
  };

  const replay = async (tx: StoreTransaction): Promise<boolean> => {
    if (revoked(tx) || !isGemPack(tx)) return false;
    if (android && tx.purchaseState !== undefined && String(tx.purchaseState) !== '1') return false;
    const key = keyOf(tx);
    if (!key || inFlight.has(key)) return false;
    const result = await settle(tx, key);
    if (result.kind === 'rejected') console.warn('[iap] replay refused', tx.productIdentifier);
    if (result.kind !== 'granted') return false;
    deps.onCredited(result.grant);
    return true;
  };

  const readPurchases = async (): Promise<StoreTransaction[]> => (await plugin?.getPurchases?.({ productType: PRODUCT_TYPE }))?.purchases ?? [];

  const scan = async (): Promise<number> => {
    if (!plugin?.getPurchases) return 0;
    let purchases: StoreTransaction[];
    try {
      purchases = await readPurchases();
    } catch (error) {
      console.warn('[iap] getPurchases', errorText(error));
      return 0;
    }
    let credited = 0;
    for (const tx of purchases) if (await replay(tx)) credited += 1;
    return credited;
  };

  const loadPrices = async (store: StorePlugin): Promise<boolean> => {
    try {
      const ids = (await api.gemPacks()).packs.map((pack) => pack.id).filter((id) => gemPack.test(id));
      const answer = await store.getProducts({ productIdentifiers: ids, productType: PRODUCT_TYPE });
      for (const product of answer?.products ?? []) {
        if (product.identifier && gemPack.test(product.identifier) && product.priceString) prices.set(product.identifier, product.priceString);
      }
      return true;
    } catch (error) {
      console.warn('[iap] getProducts', errorText(error));
      return false;
    }
  };

  const listen = async (store: StorePlugin): Promise<void> => {
    if (listening) return;
    listening = true;
    await store.addListener('transactionUpdated', (tx) => void replay(tx ?? {}));
    const doc = deps.doc ?? (globalThis.document as Document | undefined);
    doc?.addEventListener('visibilitychange', () => {
      if (doc.visibilityState === 'visible') void scan();
    });
  };

  const runInit = async (store: StorePlugin): Promise<void> => {
    const billing = await store.isBillingSupported?.().catch(() => undefined);
    if (billing?.isBillingSupported === false) {
      initialised = true;
      return;
    }
    initialised = await loadPrices(store);
    await listen(store);
    await scan();
  };

  const outcomeOf = async (result: Outcome, pack: GemPack, key: string): Promise<PurchaseOutcome> => {
    switch (result.kind) {
      case 'granted':
        return { status: 'granted', grant: result.grant };
      case 'used':
        // Credited before (the answer got lost on the way): the player has the gems already.
        return {
          status: 'granted',
          grant: { purchaseId: key.slice(0, 64), productId: pack.id, gems: pack.gems, bonusGems: 0, status: 'granted', wallet: await api.wallet() },
        };
      case 'retry':
        throw new ApiError('NETWORK', 'the purchase will be credited as soon as the server answers');
      case 'rejected':
        throw new ApiError('RECEIPT_INVALID', 'the store receipt was not accepted', 422);
    }
  };

  return {
    kind: 'native',
    priceLabel: (pack) => prices.get(pack.id),
    init() {
      if (!plugin || initialised) return Promise.resolve();
      initRun ??= runInit(plugin).finally(() => (initRun = null));
      return initRun;
    },
    async buy(pack) {
      if (!plugin) throw new ApiError('UNAVAILABLE', 'store not available');
      let tx: StoreTransaction | undefined;
      try {
        tx = await plugin.purchaseProduct({
          productIdentifier: pack.id,
          productType: PRODUCT_TYPE,
          quantity: 1,
          isConsumable: false,
          autoAcknowledgePurchases: false,
        });
      } catch (error) {
        if (/cancel|pending|deferred/i.test(errorText(error))) return { status: 'cancelled' };
        throw error;
      }
      // A pending purchase is credited by a replay once the store completes it.
      if (android && tx?.purchaseState !== undefined && String(tx.purchaseState) === '2') return { status: 'cancelled' };
      const key = keyOf(tx);
      if (!tx || !key) throw new ApiError('INTERNAL', 'the store returned no transaction');
      return outcomeOf(await settle(tx, key), pack, key);
    },
    async restore() {
      if (!plugin) return [];
      try {
        await plugin.restorePurchases();
      } catch (error) {
        if (!/cancel/i.test(errorText(error))) console.warn('[iap] restore', errorText(error));
      }
      const purchases = await readPurchases().catch(() => []);
      const entries: RestoreEntry[] = purchases
        .filter((tx) => isGemPack(tx) && !revoked(tx))
        .flatMap((tx): RestoreEntry[] => {
          if (android) return tx.purchaseToken ? [{ productId: tx.productIdentifier as string, token: tx.purchaseToken }] : [];
          return tx.jwsRepresentation ? [tx.jwsRepresentation] : [];
        });
      if (entries.length === 0) return [];
      const grants = await api.iapRestore(android ? 'google' : 'apple', entries);
      await scan();
      return grants;
    },
    scan,
  };
}
