import { describe, expect, test } from 'vitest';
import type { RewardClaimRes, RewardGrant } from '../../src/contract';
import { localDateOf } from '../../src/mock/dates';
import { NOW, simulated } from './harness';

const dateAfter = (start: string, days: number): string =>
  new Date(Date.parse(`${start}T00:00:00Z`) + days * 86_400_000).toISOString().slice(0, 10);

const rejection = (promise: Promise<unknown>) => promise.then(() => 'answered', (err: { code?: string }) => err.code);

/** Claims on `count` consecutive days from 2031-01-01; answers each claim. */
async function claimDays(count: number) {
  const { api } = simulated();
  const claims: RewardClaimRes[] = [];
  for (let i = 0; i < count; i += 1) claims.push(await api.claimDaily('UTC', dateAfter('2031-01-01', i)));
  return { api, claims };
}

describe('daily ladder', () => {
  test.each<[number, number, RewardGrant[]]>([
    [1, 1, [{ type: 'coins', amount: 100 }]],
    [7, 7, [{ type: 'item', itemId: 'mount_unicorn' }]],
    [14, 14, [{ type: 'gems', amount: 100 }, { type: 'item', itemId: 'cape_hero' }]],
    [21, 21, [{ type: 'coins', amount: 250 }]],
    [28, 28, [{ type: 'coins', amount: 250 }]],
    [30, 30, [{ type: 'item', itemId: 'mount_gold_dragon' }]],
    [31, 1, [{ type: 'coins', amount: 100 }]],
  ])('claim number %i reaches day %i and grants its rewards', async (claim, day, granted) => {
    const { claims } = await claimDays(claim);
    expect(claims.at(-1)).toMatchObject({ day, granted });
  });

  test('a month of claims keeps gems equal to paid plus free and owns both mounts', async () => {
    const { api, claims } = await claimDays(30);
    for (const { wallet } of claims) expect(wallet.gems).toBe(wallet.gemsPaid + wallet.gemsFree);
    expect(claims.at(-1)!.wallet).toMatchObject({ gems: 420, gemsFree: 420, gemsPaid: 0 });
    expect(api._state().mounts).toEqual(['mount_unicorn', 'mount_gold_dragon']);
  });

  test('a missed day starts the ladder over', async () => {
    const { api } = await claimDays(3);
    expect((await api.claimDaily('UTC', dateAfter('2031-01-01', 4))).day).toBe(1);
  });

  test('a second claim on the same date is refused and grants nothing', async () => {
    const { api } = await claimDays(1);
    const wallet = await api.wallet();
    expect(await rejection(api.claimDaily('UTC', '2031-01-01'))).toBe('ALREADY_CLAIMED');
    expect(await api.wallet()).toEqual(wallet);
    expect((await api.rewards()).day).toBe(1);
  });

  test('the unicorn can be equipped once day 7 granted it, not before', async () => {
    const { api } = await claimDays(6);
    expect(await rejection(api.equipMount('mount_unicorn'))).toBe('FORBIDDEN');
    await api.claimDaily('UTC', dateAfter('2031-01-01', 6));
    expect((await api.equipMount('mount_unicorn')).mount).toMatchObject({ id: 'mount_unicorn', size: { w: 2.03, h: 1.5 } });
    expect(await api.inventory()).toContainEqual({ itemId: 'mount_unicorn', source: 'daily', equipped: true, at: 0 });
    expect((await api.equipMount(null)).mount).toBeNull();
  });

  test("today's claim shows in the reward state and the home flag", async () => {
    const { api } = simulated();
    expect(await api.dailyClaimable()).toBe(true);
    await api.claimDaily('UTC', localDateOf(NOW));
    expect(await api.rewards()).toMatchObject({ claimedToday: true, day: 1, nextAt: NOW + 3_600_000 });
    expect(await api.dailyClaimable()).toBe(false);
  });
});

test('the first-open gift is 500 coins, once', async () => {
  const { api } = simulated();
  expect(await api.claimFirstOpen()).toMatchObject({ granted: [{ type: 'coins', amount: 500 }], wallet: { coins: 12950 } });
  expect(await rejection(api.claimFirstOpen())).toBe('ALREADY_CLAIMED');
  expect((await api.rewards()).firstOpenClaimed).toBe(true);
});

describe('missions', () => {
  test.each([
    ['mi1', 'FORBIDDEN'],
    ['mi3', 'FORBIDDEN'],
    ['nope', 'FORBIDDEN'],
  ])('claiming %s before it is done is %s', async (id, code) => {
    expect(await rejection(simulated().api.claimMission(id))).toBe(code);
  });

  test('a finished mission pays its reward once', async () => {
    const { api } = simulated();
    expect(await api.claimMission('mi2')).toMatchObject({ granted: [{ type: 'coins', amount: 150 }], wallet: { coins: 12600 } });
    expect(await rejection(api.claimMission('mi2'))).toBe('ALREADY_CLAIMED');
    expect((await api.missions()).map(({ id, claimed }) => [id, claimed])).toEqual([['mi1', false], ['mi2', true], ['mi3', false]]);
  });

  test('the design missions are claimed for the page only and move no coins', async () => {
    const { api, mem } = simulated({ fixture: true });
    const wallet = await api.wallet();
    expect(await api.claimMission('share_clip')).toMatchObject({ granted: [{ type: 'coins', amount: 100 }], day: 5, wallet });
    expect((await api.missions()).find(({ id }) => id === 'share_clip')?.claimed).toBe(true);
    await expect(simulated({ fixture: true }, mem).api.missions().then((list) => list.every(({ claimed }) => !claimed))).resolves.toBe(true);
  });
});
