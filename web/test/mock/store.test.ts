import { describe, expect, test } from 'vitest';
import type { SimulatedApi } from '../../src/mock';
import { simulated } from './harness';

const adult = (api: SimulatedApi) => api.setBirthYear(2000);
const packId = async (api: SimulatedApi, gems: number) => (await api.gemPacks()).packs.find((pack) => pack.gems === gems)!.id;
const rejection = (promise: Promise<unknown>) => promise.then(() => 'answered', (err: { code?: string }) => err.code);

type Buy = (api: SimulatedApi, id: string) => Promise<unknown>;
describe.each<[string, Buy]>([
  ['checkout', (api, id) => api.checkoutUrl(id, '/store', '/store')],
  ['Google Play', (api, id) => api.iapGoogle(id, 'google-purchase-token')],
  ['App Store', (api, id) => api.iapApple(id, 'apple-signed-transaction')],
])('buying through %s', (_, buy) => {
  test('the first purchase is doubled, the second is not, and gems stay paid plus free', async () => {
    const { api } = simulated();
    await adult(api);
    const id = await packId(api, 100);
    await buy(api, id);
    expect(await api.wallet()).toEqual({ coins: 12450, gems: 520, gemsPaid: 200, gemsFree: 320, firstPurchaseBonus: false });
    await buy(api, id);
    expect(await api.wallet()).toMatchObject({ gems: 620, gemsPaid: 300, gemsFree: 320 });
  });

  test('an unknown pack is not found and changes nothing', async () => {
    const { api } = simulated();
    await adult(api);
    expect(await rejection(buy(api, 'example.fyx.gems_7'))).toBe('NOT_FOUND');
    expect((await api.wallet()).firstPurchaseBonus).toBe(true);
  });
});

test('a store purchase reports the bonus and the wallet after it', async () => {
  const { api } = simulated();
  await adult(api);
  const id = await packId(api, 550);
  expect(await api.iapGoogle(id, 'google-purchase-token')).toMatchObject({
    productId: id, gems: 550, bonusGems: 550, status: 'granted', wallet: { gems: 1420, gemsPaid: 1100 },
  });
  expect(await api.iapApple(id, 'apple-signed-transaction')).toMatchObject({ bonusGems: 0, wallet: { gems: 1970 } });
});

test('checkout answers the store route with the paid pack', async () => {
  const { api } = simulated();
  await adult(api);
  const id = await packId(api, 6000);
  expect(await api.checkoutUrl(id, '/store', '/store')).toBe(`#/store?paid=${encodeURIComponent(id)}`);
});

test('the packs and their multiplier are the offer', async () => {
  const { packs, firstPurchaseMultiplier } = await simulated().api.gemPacks();
  expect(firstPurchaseMultiplier).toBe(2);
  expect(packs.map(({ gems, priceUsdCents, bonusPct, badge }) => [gems, priceUsdCents, bonusPct, badge])).toEqual([
    [100, 99, 0, null], [200, 199, 0, null], [550, 499, 10, 'popular'], [1100, 999, 10, null], [2300, 1999, 15, null],
    [6000, 4999, 20, 'best_value'],
  ]);
});
