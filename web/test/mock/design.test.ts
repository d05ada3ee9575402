import { describe, expect, test } from 'vitest';
import type { PlatformHooks } from '../../src/base/hooks';
import { installDesignGameFixtures } from '../../src/mock/design-fixtures';
import { memoryMem, NOW, simulated } from './harness';

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

describe('with the design fixtures the account looks lived-in', () => {
  const { api } = simulated({ fixture: true });

  test('a named user with a hero, a title, a mount and a made game in review', async () => {
    const me = await api.me();
    expect(me).toMatchObject({ handle: '4821', heroId: 'knight', consents: { ai: true } });
    expect(me.kunye.badges).toContain('First make');
    expect((await api.loadout()).mount?.id).toBe('mount_unicorn');
    expect(await api.myGames()).toEqual([expect.objectContaining({ kind: 'made', status: 'in_review', title: { en: 'Uzay kedisi' } })]);
    expect((await api.makeList()).map(({ state }) => state)).toEqual(['done']);
  });

  test('its own profile shows a grown following', async () => {
    expect(await api.profile('4821')).toMatchObject({ followers: 312, following: 128, skor: 1204, level: 12, clipCount: 24 });
  });

  test('wears the headgear picked with a hero, and its own after a pick without one', async () => {
    const { api: fresh } = simulated({ fixture: true });
    expect((await fresh.me()).avatar).toMatchObject({ topId: 'knight' });
    expect((await fresh.pickHero('ninja', 'wizard')).heroId).toBe('ninja');
    expect((await fresh.me()).avatar).toMatchObject({ topId: 'wizard' });
    await fresh.pickHero('robot');
    expect((await fresh.me()).avatar).toMatchObject({ topId: 'robot' });
    await expect(fresh.pickHero('ninja', 'dragon')).rejects.toMatchObject({ code: 'VALIDATION' });
  });

  test("today's reward is claimed on day 5", async () => {
    expect(await api.rewards()).toMatchObject({ day: 5, claimedToday: true, firstOpenClaimed: true });
  });

  test('five clips from friends, newest first', async () => {
    const { items } = await api.feed();
    expect(items.map(({ user, likes, at }) => [user.handle, likes, NOW - at])).toEqual([
      ['sample_a', 185_500, 2 * HOUR], ['sample_b', 9_400, 5 * HOUR], ['sample_f', 3_100, 9 * HOUR],
      ['sample_g', 1_280, DAY], ['sample_a', 640, 2 * DAY],
    ]);
  });

  test('four conversations, the newest unread', async () => {
    const conversations = await api.conversations();
    expect(conversations.map(({ id, unread, lastAt }) => [id, unread, NOW - lastAt])).toEqual([
      ['c-sample_a', 3, 3 * MINUTE], ['c-sample_b', 0, 14 * MINUTE], ['c-sample_f', 0, HOUR], ['c-sample_g', 0, DAY],
    ]);
    expect((await api.messages('c-sample_f')).items).toEqual([
      { id: 'sample_f0', from: 'sample_f', text: conversations[2]!.lastText, at: NOW - HOUR, mine: false },
    ]);
  });

  test('a message sent into a demo conversation stays in it', async () => {
    const own = simulated({ fixture: true }).api;
    await own.setBirthYear(2000);
    const sent = await own.sendMessage('c-sample_g', 'Arr', 'send-key-0001');
    expect((await own.messages('c-sample_g')).items.map(({ id }) => id)).toEqual([sent.id, 'sample_g0']);
    // The sample messages are dated by the real clock; the demo message sits among them by its time.
    const live = simulated({ fixture: true, now: Date.now }).api;
    const times = (await live.messages('c-sample_a')).items.map(({ at }) => at);
    expect(times).toHaveLength(3);
    expect(times).toEqual([...times].sort((a, b) => b - a));
  });

  test('eight notifications, the two newest unseen', async () => {
    const items = await api.notifications();
    expect(items.map(({ seen }) => seen)).toEqual([false, false, true, true, true, true, true, true]);
    expect(items.map(({ at }) => NOW - at)).toEqual([2 * MINUTE, HOUR, 2 * HOUR, 3 * HOUR, 8 * HOUR, 2 * DAY, 3 * DAY, 4 * DAY]);
  });

  test('five fixed discover groups', async () => {
    const { categories } = await api.categories();
    expect(categories.map(({ id }) => id)).toEqual(['puzzle', 'action', 'racing', 'runner', 'arcade']);
    expect(categories.every(({ id, games }) => games.length > 0 && games.every((game) => game.category === id))).toBe(true);
  });
});

test('a stored account wins over the design state, and reset brings the plain default', async () => {
  const mem = memoryMem();
  await simulated({}, mem).api.follow('sample_e', true);
  const { api } = simulated({ fixture: true }, mem);
  expect((await api.me()).handle).toBe('player_4821');
  const designed = simulated({ fixture: true }).api;
  designed.reset();
  expect((await designed.me()).handle).toBe('player_4821');
});

test('the design game fixtures list downloaded games on the hooks', async () => {
  const hooks: PlatformHooks = {};
  await installDesignGameFixtures(hooks);
  expect(hooks.downloadedGames?.length).toBeGreaterThan(0);
  expect(hooks.downloadedGames?.every(({ slug, title }) => slug.length > 0 && title.length > 0)).toBe(true);
});
