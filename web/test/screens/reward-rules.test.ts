import { afterEach, describe, expect, it } from 'vitest';
import type { RewardGrant, RewardState } from '../../src/contract';
import { missionTitle, setLanguage } from '../../src/i18n';
import { rewardLadder } from '../../src/mock/offers';
import { art } from '../../src/ui/art';
import {
  firstOpenCoins,
  grantIcon,
  grantLabel,
  grantsLabel,
  grantView,
  hoursLeft,
  ladderDays,
  missionIcon,
  missionProgress,
  pendingStartupRewards,
  streakDay,
  weekWindow,
} from '../../src/screens/rewards/rules';

const state = (day: number, claimedToday: boolean, firstOpenClaimed = true): RewardState => ({
  ladder: rewardLadder,
  day,
  claimedToday,
  nextAt: 0,
  firstOpenClaimed,
});

/** Day statuses as one letter each: c(laimed), t(oday), l(ocked). */
const statuses = (s: RewardState) => ladderDays(s).map((d) => d.status[0]).join('');
const runs = (...parts: [string, number][]) => parts.map(([letter, n]) => letter.repeat(n)).join('');
const windowOf = (s: RewardState) => weekWindow(s).map((d) => d.day);
const range = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

afterEach(() => setLanguage('en'));

describe('ladder, streak and week window', () => {
  it.each([
    ['day 30, not claimed: the ladder restarts', 30, false, runs(['t', 1], ['l', 29]), 1, range(1, 7)],
    ['day 30, claimed today', 30, true, runs(['c', 30]), 30, range(24, 30)],
    ['day 0, not claimed', 0, false, runs(['t', 1], ['l', 29]), 1, range(1, 7)],
    ['day 0, claimed today', 0, true, runs(['l', 30]), 1, range(1, 7)],
    ['day 7, claimed today', 7, true, runs(['c', 7], ['l', 23]), 7, range(1, 7)],
    ['day 7, the next day', 7, false, runs(['c', 7], ['t', 1], ['l', 22]), 8, range(8, 14)],
    ['day 22, not claimed', 22, false, runs(['c', 22], ['t', 1], ['l', 7]), 23, range(22, 28)],
    ['day 28, not claimed: the last stretch', 28, false, runs(['c', 28], ['t', 1], ['l', 1]), 29, range(24, 30)],
    ['day 29, not claimed', 29, false, runs(['c', 29], ['t', 1]), 30, range(24, 30)],
  ])('%s', (_name, day, claimedToday, expected, streak, window) => {
    const s = state(day, claimedToday);
    expect(statuses(s)).toBe(expected);
    expect(streakDay(s)).toBe(streak);
    expect(windowOf(s)).toEqual(window);
  });

  it('marks the days that hold an item as milestones and keeps each day its grants', () => {
    const days = ladderDays(state(0, false));
    expect(days.filter((d) => d.milestone).map((d) => d.day)).toEqual([7, 14, 30]);
    expect(days[13]!.grants).toEqual([{ type: 'gems', amount: 100 }, { type: 'item', itemId: 'cape_hero' }]);
  });
});

describe('pending start-up rewards', () => {
  it.each([
    [false, false, ['first-open', 'daily']],
    [false, true, ['first-open']],
    [true, false, ['daily']],
    [true, true, []],
  ])('welcome claimed %s, claimed today %s: %j', (firstOpenClaimed, claimedToday, expected) => {
    expect(pendingStartupRewards(state(3, claimedToday, firstOpenClaimed))).toEqual(expected);
  });

  it('offers the coin grants of the welcome gift, summed', () => {
    expect(firstOpenCoins(state(0, false, false))).toBe(500);
    const ladder = { ...rewardLadder, firstOpen: [{ type: 'coins', amount: 200 }, { type: 'hero_choice' }, { type: 'coins', amount: 50 }] as RewardGrant[] };
    expect(firstOpenCoins({ ...state(0, false, false), ladder })).toBe(250);
  });
});

describe('grants', () => {
  it.each<[RewardGrant, ReturnType<typeof grantView>, string, string]>([
    [{ type: 'coins', amount: 1500 }, { kind: 'coins', amount: 1500 }, '+1,500 Coins', art.coin],
    [{ type: 'gems', amount: 100 }, { kind: 'gems', amount: 100 }, '+100 Gems', art.gem],
    [{ type: 'hero_choice' }, { kind: 'hero_choice' }, 'Your hero', art.crown],
    [{ type: 'item', itemId: 'cape_hero' }, { kind: 'cape', itemId: 'cape_hero' }, 'Cape', art.crown],
    [{ type: 'item', itemId: 'cape_storm' }, { kind: 'cape', itemId: 'cape_storm' }, 'Cape', art.crown],
    [{ type: 'item', itemId: 'mount_gold_dragon' }, { kind: 'mount', itemId: 'mount_gold_dragon' }, 'Gold dragon', art.crown],
    [{ type: 'item', itemId: 'mount_unicorn' }, { kind: 'mount', itemId: 'mount_unicorn' }, 'Unicorn mount', art.mountUnicorn],
    [{ type: 'item', itemId: 'mount_pony' }, { kind: 'mount', itemId: 'mount_pony' }, 'Mount', art.crown],
    [{ type: 'item', itemId: 'hat_cape_' }, { kind: 'mount', itemId: 'hat_cape_' }, 'Mount', art.crown],
  ])('%j is shown as %j, labelled %s', (grant, view, label, picture) => {
    expect(grantView(grant)).toEqual(view);
    expect(grantLabel(grant)).toBe(label);
    expect(grantIcon(grant)).toBe(picture);
  });

  it('joins a list with " + " and formats amounts in the current language', async () => {
    const grants: RewardGrant[] = [{ type: 'gems', amount: 1000 }, { type: 'item', itemId: 'cape_hero' }];
    expect(grantsLabel(grants)).toBe('+1,000 Gems + Cape');
    await setLanguage('de');
    expect(grantsLabel(grants)).toBe('+1.000 Gems + Umhang');
  });
});

describe('missions', () => {
  it.each([
    [12, 10, { done: true, shown: 10, percent: 100 }],
    [10, 10, { done: true, shown: 10, percent: 100 }],
    [1, 4, { done: false, shown: 1, percent: 25 }],
    [0, 3, { done: false, shown: 0, percent: 0 }],
  ])('progress %i of %i', (progress, target, expected) => {
    expect(missionProgress({ progress, target })).toEqual(expected);
  });

  const minute = 60_000;
  it.each([
    [20 * minute, 1],
    [89 * minute, 1],
    [90 * minute, 2],
    [8 * 60 * minute, 8],
    [-5 * minute, 1],
  ])('ending in %i ms leaves %i h', (left, hours) => {
    expect(hoursLeft(1_000_000 + left, 1_000_000)).toBe(hours);
  });

  it.each([
    ['try_3_games', { type: 'coins', amount: 1 }, art.games],
    ['play_10m', { type: 'coins', amount: 1 }, art.play],
    ['share_clip', { type: 'gems', amount: 1 }, art.clip],
    ['like_5_clips', { type: 'coins', amount: 1 }, art.like],
    ['mi3', { type: 'gems', amount: 10 }, art.gem],
    ['mi9', { type: 'item', itemId: 'mount_unicorn' }, art.mountUnicorn],
  ] as [string, RewardGrant, string][])('mission %s shows its icon', (id, reward, picture) => {
    expect(missionIcon({ id, reward })).toBe(picture);
  });

  it('titles known missions from the tables and others by their own title', async () => {
    expect(missionTitle({ id: 'play_10m', title: 'Spiel 10 min' })).toBe('Play for 10 minutes');
    expect(missionTitle({ id: 'mi1', title: 'Play 3 different games' })).toBe('Play 3 different games');
    await setLanguage('tr');
    expect(missionTitle({ id: 'play_10m', title: 'x' })).not.toBe('Play for 10 minutes');
  });
});
