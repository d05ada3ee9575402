import { describe, expect, test } from 'vitest';
import { gemPack, iapRestoreReq, ledgerEntry, rewardLadder, rewardState, stripeCheckoutReq } from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts, issuesOf } from './helpers';

const ladder = examples.rewardLadder;
const coinDays = (n: number) => Array.from({ length: n }, () => [{ type: 'coins', amount: 10 }]);

describe('reward ladder', () => {
  test.each<[string, object, boolean]>([
    ['30 days', { days: coinDays(30) }, true],
    ['29 days', { days: coinDays(29) }, false],
    ['31 days', { days: coinDays(31) }, false],
    ['a day without grants', { days: [[], ...coinDays(29)] }, false],
    ['no first-open grant', { firstOpen: [] }, false],
    ['an after-last other than restart', { afterLast: 'stop' }, false],
    ['a bad item id', { days: [[{ type: 'item', itemId: 'sword' }], ...coinDays(29)] }, false],
  ])('%s', (_, change, ok) => expect(accepts(rewardLadder, { ...ladder, ...change })).toBe(ok));

  test('the same item on day 7 and day 30 is refused', () => {
    const days = coinDays(30);
    days[6] = [{ type: 'item', itemId: 'cape_red' }] as never;
    days[29] = [{ type: 'coins', amount: 5 }, { type: 'item', itemId: 'cape_red' }] as never;
    expect(issuesOf(rewardLadder, { ...ladder, days })).toEqual([{ path: 'days', message: 'an item appears on two days' }]);
  });

  test('different items on different days pass', () => {
    const days = coinDays(30);
    days[6] = [{ type: 'item', itemId: 'cape_red' }] as never;
    days[29] = [{ type: 'item', itemId: 'cape_blue' }] as never;
    expect(accepts(rewardLadder, { ...ladder, days })).toBe(true);
  });

  test.each([[0, true], [30, true], [31, false], [-1, false]])('ladder day %d -> %s', (day, ok) =>
    expect(accepts(rewardState, { ...examples.rewardState, day })).toBe(ok),
  );
});

describe('store', () => {
  const checkout = examples.stripeCheckoutReq;
  test.each<[object, boolean]>([
    [checkout, true],
    [{ ...checkout, successPath: 'store' }, false],
    [{ ...checkout, successPath: 'https://evil.example/' }, false],
    [{ ...checkout, successPath: '//evil.example/' }, false],
    [{ ...checkout, cancelPath: '/\\evil.example' }, false],
    [{ ...checkout, cancelPath: '/store\r\nx' }, false],
    [{ ...checkout, successPath: '/' + 'a'.repeat(199) }, true],
    [{ ...checkout, successPath: '/' + 'a'.repeat(200) }, false],
    [{ ...checkout, packId: 'gems_100' }, false],
  ])('checkout %#', (body, ok) => expect(accepts(stripeCheckoutReq, body)).toBe(ok));

  test.each([
    [100, true],
    [101, false],
  ])('a restore of %d transactions -> %s', (n, ok) => {
    const transactions = Array.from({ length: n }, () => ({ productId: 'example.fyx.gems_100', token: 'token-001' }));
    expect(accepts(iapRestoreReq, { store: 'google', transactions })).toBe(ok);
  });

  test.each([[0, true], [100, true], [101, false]])('bonus %d%% -> %s', (bonusPct, ok) =>
    expect(accepts(gemPack, { ...examples.gemPack, bonusPct })).toBe(ok),
  );
});

test('a coin movement always lands in the free bucket', () => {
  const coin = { ...examples.ledgerEntry, currency: 'coin' };
  expect(accepts(ledgerEntry, { ...coin, bucket: 'free' })).toBe(true);
  expect(issuesOf(ledgerEntry, { ...coin, bucket: 'paid' })).toEqual([
    { path: 'bucket', message: 'coins always move in the free bucket' },
  ]);
});
