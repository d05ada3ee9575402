// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import { classify, createNativePurchases, REPLAY_SCHEDULE_MS } from '../../src/platform/native-purchases';
import { deferred } from '../support/doubles';
import { apiError, FakeApi, fakeStore, rejection, value } from '../support/container';
import { useFakeClock, warnings } from './fake-clock';

const PACK = { id: 'example.fyx.gems_100', gems: 100, priceUsdCents: 199, bonusPct: 0, badge: null };
const wallet = { coins: 0, gems: 100, firstPurchaseBonus: false };
const grant = { purchaseId: 'p_1', productId: PACK.id, gems: 100, bonusGems: 0, status: 'granted', wallet };
const androidTx = (over: object = {}) => ({ productIdentifier: PACK.id, transactionId: 'GPA.1', purchaseToken: 'token-abcdefghijklmnop', orderId: 'GPA.1', purchaseState: '1', ...over });
const iosTx = (over: object = {}) => ({ productIdentifier: PACK.id, transactionId: '2000001', jwsRepresentation: 'eyJhbGciOiJFUzI1NiJ9.payload.sig', ...over });

function setup(options: { platform?: 'ios' | 'android'; plugin?: ReturnType<typeof fakeStore> | null; api?: Record<string, unknown> } = {}) {
  const plugin = options.plugin === null ? undefined : (options.plugin ?? fakeStore());
  const api = new FakeApi({
    gemPacks: value({ packs: [PACK], firstPurchaseMultiplier: 2 }),
    wallet: value(wallet),
    iapGoogle: value(grant),
    iapApple: value(grant),
    iapRestore: value([grant]),
    ...(options.api as object),
  });
  const credited: unknown[] = [];
  let stale = 0;
  const adapter = createNativePurchases({
    plugin: plugin as never,
    platform: options.platform ?? 'android',
    api: api as never,
    productPrefix: 'example.fyx',
    onCredited: (g) => credited.push(g),
    onWalletStale: () => (stale += 1),
    doc: document,
  });
  return { adapter, plugin: plugin!, api, credited, stale: () => stale };
}

describe('classify', () => {
  it.each([
    [apiError('RECEIPT_INVALID', 422), 'rejected'],
    [apiError('RECEIPT_INVALID', 422, { retry: true }), 'retry'],
    [apiError('RECEIPT_USED', 409), 'used'],
    [apiError('FORBIDDEN', 403), 'rejected'],
    [apiError('UNAUTHENTICATED', 401), 'retry'],
    [apiError('TIMEOUT', 408), 'retry'],
    [apiError('RATE_LIMITED', 429), 'retry'],
    [apiError('INTERNAL', 500), 'retry'],
    [apiError('NETWORK', 0), 'retry'],
    [new Error('anything'), 'retry'],
  ])('%s is %s', (error, kind) => {
    expect(classify(error).kind).toBe(kind);
  });
});

describe('buy', () => {
  useFakeClock();

  it('asks the store, verifies with the server, finishes the transaction and answers the grant', async () => {
    const { adapter, plugin, api } = setup({ plugin: fakeStore().on('purchaseProduct', value(androidTx())) });
    await expect(adapter.buy(PACK)).resolves.toEqual({ status: 'granted', grant });
    expect(plugin.callsOf('purchaseProduct')).toEqual([[{ productIdentifier: PACK.id, productType: 'inapp', quantity: 1, isConsumable: false, autoAcknowledgePurchases: false }]]);
    expect(api.callsOf('iapGoogle')).toEqual([[PACK.id, 'token-abcdefghijklmnop', 'GPA.1']]);
    expect(plugin.callsOf('consumePurchase')).toEqual([[{ purchaseToken: 'token-abcdefghijklmnop' }]]);
  });

  it('acknowledges on iOS with the transaction id', async () => {
    const { adapter, plugin, api } = setup({ platform: 'ios', plugin: fakeStore().on('purchaseProduct', value(iosTx())) });
    await adapter.buy(PACK);
    expect(api.callsOf('iapApple')).toEqual([[PACK.id, 'eyJhbGciOiJFUzI1NiJ9.payload.sig']]);
    expect(plugin.callsOf('acknowledgePurchase')).toEqual([[{ purchaseToken: '2000001' }]]);
  });

  it.each([
    ['the player cancelling', rejection(new Error('User Cancelled')), 'cancelled'],
    ['a deferred purchase', rejection({ code: 'DEFERRED', message: 'ask to buy' }), 'cancelled'],
    ['a pending Android purchase', value(androidTx({ purchaseState: '2' })), 'cancelled'],
  ])('answers %s as a cancellation without asking the server', async (_, answer, status) => {
    const { adapter, api } = setup({ plugin: fakeStore().on('purchaseProduct', answer) });
    await expect(adapter.buy(PACK)).resolves.toEqual({ status });
    expect(api.calls.filter((call) => call.name.startsWith('iap'))).toEqual([]);
  });

  it.each([
    ['no plug-in', { plugin: null }, 'UNAVAILABLE'],
    ['no transaction', { plugin: fakeStore().on('purchaseProduct', value(undefined)) }, 'INTERNAL'],
    ['a refused receipt (422)', { api: { iapGoogle: rejection(apiError('RECEIPT_INVALID', 422)) } }, 'RECEIPT_INVALID'],
    ['a network failure', { api: { iapGoogle: rejection(apiError('NETWORK', 0)) } }, 'NETWORK'],
    ['a rate limit (429)', { api: { iapGoogle: rejection(apiError('RATE_LIMITED', 429)) } }, 'NETWORK'],
    ['a temporary store refusal', { api: { iapGoogle: rejection(apiError('RECEIPT_INVALID', 422, { retry: true })) } }, 'NETWORK'],
  ])('throws on %s', async (_, options, code) => {
    const plugin = 'plugin' in options ? options.plugin : fakeStore().on('purchaseProduct', value(androidTx()));
    const { adapter } = setup({ ...options, plugin } as never);
    const error = await adapter.buy(PACK).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect((error as ApiError).code).toBe(code);
  });

  it('credits a purchase whose verification failed on the network through the replay 15 s later', async () => {
    const plugin = fakeStore().on('purchaseProduct', value(androidTx())).on('getPurchases', value({ purchases: [androidTx()] }));
    const { adapter, api, credited } = setup({ plugin, api: { iapGoogle: rejection(apiError('NETWORK', 0)) } });
    await expect(adapter.buy(PACK)).rejects.toMatchObject({ code: 'NETWORK' });
    api.on('iapGoogle', value(grant));
    await vi.advanceTimersByTimeAsync(REPLAY_SCHEDULE_MS[0] - 1);
    expect(credited).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(credited).toEqual([grant]);
    expect(plugin.callsOf('purchaseProduct')).toHaveLength(1);
    expect(plugin.callsOf('consumePurchase')).toHaveLength(1);
  });

  it('takes a receipt credited before as granted: finishes it, credits nothing, reloads the wallet', async () => {
    const { adapter, plugin, credited, stale } = setup({
      plugin: fakeStore().on('purchaseProduct', value(androidTx())),
      api: { iapGoogle: rejection(apiError('RECEIPT_USED', 409)) },
    });
    const outcome = await adapter.buy(PACK);
    expect(outcome).toMatchObject({ status: 'granted', grant: { gems: PACK.gems, productId: PACK.id, wallet } });
    expect(plugin.callsOf('consumePurchase')).toHaveLength(1);
    expect(credited).toEqual([]);
    expect(stale()).toBe(1);
  });

  it('verifies once when the purchase answer and a transaction event race', async () => {
    const held = deferred<unknown>();
    const plugin = fakeStore().on('purchaseProduct', value(androidTx()));
    const { adapter, api } = setup({ plugin, api: { iapGoogle: () => held.promise } });
    await adapter.init();
    const bought = adapter.buy(PACK);
    await vi.advanceTimersByTimeAsync(0);
    plugin.emit('transactionUpdated', androidTx());
    await vi.advanceTimersByTimeAsync(0);
    held.resolve(grant);
    await expect(bought).resolves.toEqual({ status: 'granted', grant });
    expect(api.callsOf('iapGoogle')).toHaveLength(1);
    expect(plugin.callsOf('consumePurchase')).toHaveLength(1);
  });

  it('answers with the event\'s verification when the event came first', async () => {
    const held = deferred<unknown>();
    const plugin = fakeStore().on('purchaseProduct', () => new Promise((resolve) => setTimeout(() => resolve(androidTx()), 10)));
    const { adapter, api, credited } = setup({ plugin, api: { iapGoogle: () => held.promise } });
    await adapter.init();
    const bought = adapter.buy(PACK);
    plugin.emit('transactionUpdated', androidTx());
    await vi.advanceTimersByTimeAsync(10);
    held.resolve(grant);
    await expect(bought).resolves.toEqual({ status: 'granted', grant });
    expect(api.callsOf('iapGoogle')).toHaveLength(1);
    expect(credited).toEqual([grant]);
  });
});

describe('replay', () => {
  useFakeClock();

  it.each([
    ['a revoked transaction', androidTx({ revocationDate: '2026-12-01' })],
    ['another product', androidTx({ productIdentifier: 'example.fyx.vip_month' })],
    ['a pending purchase', androidTx({ purchaseState: '2' })],
    ['no key', androidTx({ purchaseToken: undefined, transactionId: undefined })],
  ])('skips %s without asking the server', async (_, tx) => {
    const { adapter, api } = setup({ plugin: fakeStore().on('getPurchases', value({ purchases: [tx] })) });
    await expect(adapter.scan()).resolves.toBe(0);
    expect(api.callsOf('iapGoogle')).toEqual([]);
  });

  it('leaves a refused transaction unfinished with a warning, and does not schedule it', async () => {
    const { adapter, plugin } = setup({
      plugin: fakeStore().on('getPurchases', value({ purchases: [androidTx()] })),
      api: { iapGoogle: rejection(apiError('RECEIPT_INVALID', 422)) },
    });
    await expect(adapter.scan()).resolves.toBe(0);
    expect(plugin.callsOf('consumePurchase')).toEqual([]);
    expect(warnings()).toContainEqual(['[iap] replay refused', PACK.id]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('retries on the schedule 15 s, 1 min, 5 min, 15 min, then stops; a credit resets it', async () => {
    const plugin = fakeStore().on('getPurchases', value({ purchases: [androidTx()] }));
    const { adapter, api } = setup({ plugin, api: { iapGoogle: rejection(apiError('INTERNAL', 500)) } });
    await adapter.scan();
    const times: number[] = [];
    for (const delay of REPLAY_SCHEDULE_MS) {
      await vi.advanceTimersByTimeAsync(delay - 1);
      times.push(api.callsOf('iapGoogle').length);
      await vi.advanceTimersByTimeAsync(1);
    }
    expect(times).toEqual([1, 2, 3, 4]);
    expect(api.callsOf('iapGoogle')).toHaveLength(5);
    expect(vi.getTimerCount()).toBe(0);

    api.on('iapGoogle', value(grant), rejection(apiError('INTERNAL', 500)));
    await expect(adapter.scan()).resolves.toBe(1);
    await adapter.scan();
    expect(vi.getTimerCount()).toBe(1);
    await vi.advanceTimersByTimeAsync(REPLAY_SCHEDULE_MS[0]);
    expect(api.callsOf('iapGoogle')).toHaveLength(8);
  });

  it('scans again when the app comes back to the foreground', async () => {
    const plugin = fakeStore();
    const { adapter } = setup({ plugin });
    await adapter.init();
    const before = plugin.callsOf('getPurchases').length;
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(0);
    expect(plugin.callsOf('getPurchases')).toHaveLength(before + 1);
  });
});

describe('init', () => {
  useFakeClock();

  it('loads the store prices of gem packs, listens and replays once', async () => {
    const plugin = fakeStore().on('getProducts', value({ products: [{ identifier: PACK.id, priceString: '₺49,99' }, { identifier: 'other', priceString: '$1' }] }));
    const { adapter } = setup({ plugin });
    await adapter.init();
    await adapter.init();
    expect(adapter.priceLabel?.(PACK)).toBe('₺49,99');
    expect(plugin.callsOf('getProducts')).toEqual([[{ productIdentifiers: [PACK.id], productType: 'inapp' }]]);
    expect(plugin.listening('transactionUpdated')).toBe(1);
    expect(plugin.callsOf('getPurchases')).toHaveLength(1);
  });

  it('runs again after a failed price load, without listening twice', async () => {
    const plugin = fakeStore().on('getProducts', rejection(new Error('billing unavailable')), value({ products: [{ identifier: PACK.id, priceString: '€1,99' }] }));
    const { adapter } = setup({ plugin });
    await adapter.init();
    expect(warnings()).toContainEqual(['[iap] getProducts', ' billing unavailable']);
    await adapter.init();
    expect(adapter.priceLabel?.(PACK)).toBe('€1,99');
    expect(plugin.listening('transactionUpdated')).toBe(1);
  });

  it('stops when the store says billing is not supported', async () => {
    const plugin = fakeStore().on('isBillingSupported', value({ isBillingSupported: false }));
    await setup({ plugin }).adapter.init();
    expect(plugin.callsOf('getProducts')).toEqual([]);
    expect(plugin.listening('transactionUpdated')).toBe(0);
  });
});

describe('restore', () => {
  useFakeClock();

  it.each([
    ['android', androidTx(), 'google', { productId: PACK.id, token: 'token-abcdefghijklmnop' }],
    ['ios', iosTx(), 'apple', 'eyJhbGciOiJFUzI1NiJ9.payload.sig'],
  ] as const)('on %s sends the store\'s record of each gem purchase', async (platform, tx, store, entry) => {
    const plugin = fakeStore().on('getPurchases', value({ purchases: [tx, { ...tx, revocationDate: 1 }, { ...tx, productIdentifier: 'other' }] }));
    const { adapter, api } = setup({ platform, plugin });
    await expect(adapter.restore()).resolves.toEqual([grant]);
    expect(api.callsOf('iapRestore')).toEqual([[store, [entry]]]);
  });

  it('answers an empty list without asking the server when there is nothing to restore', async () => {
    const { adapter, api } = setup({ plugin: fakeStore().on('restorePurchases', rejection(new Error('user cancelled'))) });
    await expect(adapter.restore()).resolves.toEqual([]);
    expect(api.callsOf('iapRestore')).toEqual([]);
    expect(warnings()).toEqual([]);
    await expect(setup({ plugin: null }).adapter.restore()).resolves.toEqual([]);
  });
});
