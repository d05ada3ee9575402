import { describe, expect, test } from 'vitest';
import type { SimulatedApi } from '../../src/mock';
import { defaultState } from '../../src/mock/state';
import { memoryMem, NOW, simulated } from './harness';

const rejection = (promise: Promise<unknown>) => promise.then(() => 'answered', (err: { code?: string }) => err.code);
const handles = (list: { items: { handle: string }[] }) => list.items.map(({ handle }) => handle);
const adult = async () => {
  const { api, mem } = simulated();
  await api.setBirthYear(2000);
  return { api, mem };
};

describe('follows', () => {
  test('following a player the user did not follow counts the user among their followers', async () => {
    const { api } = simulated();
    expect((await api.profile('sample_d')).followers).toBe(31);
    expect(await api.follow('sample_d', true)).toEqual({ following: true, followsYou: false, mutual: false });
    expect(await api.profile('sample_d')).toMatchObject({ followers: 32, isFollowing: true, followsYou: false });
    expect(handles(await api.following('player_4821'))).toEqual(['sample_a', 'sample_b', 'sample_d']);
    expect((await api.profile('player_4821')).following).toBe(3);
  });

  test('unfollowing a player followed from the start does not count below their number', async () => {
    const { api } = simulated();
    expect(await api.follow('sample_a', false)).toEqual({ following: false, followsYou: true, mutual: false });
    expect((await api.profile('sample_a')).followers).toBe(412);
    expect(await api.follow('sample_a', true)).toMatchObject({ mutual: true });
  });

  test('the followers list holds the players who follow the user', async () => {
    expect(handles(await simulated().api.followers('player_4821'))).toEqual(['sample_a', 'sample_b', 'sample_c']);
  });

  test.each(['nobody_here', 'sample_z'])('following the unknown %s is not found', async (handle) => {
    expect(await rejection(simulated().api.follow(handle, true))).toBe('NOT_FOUND');
  });
});

describe('blocks', () => {
  test('a blocked player is unfollowed, hidden from profile, feed and conversations, and comes back when unblocked', async () => {
    const { api } = simulated();
    await api.block('sample_a', true);
    expect(handles(await api.blocks())).toEqual(['sample_a']);
    expect(handles(await api.following('player_4821'))).toEqual(['sample_b']);
    expect(await rejection(api.profile('sample_a'))).toBe('NOT_FOUND');
    expect((await api.feed()).items.some(({ user }) => user.handle === 'sample_a')).toBe(false);
    expect((await api.conversations()).map(({ id }) => id)).toEqual(['c-sample_b']);
    await api.block('sample_a', false);
    expect(handles(await api.blocks())).toEqual([]);
    expect((await api.profile('sample_a')).isFollowing).toBe(false);
  });

  test('opening a conversation with a blocked player is BLOCKED', async () => {
    const { api } = await adult();
    await api.block('sample_b', true);
    expect(await rejection(api.openConversation('sample_b'))).toBe('BLOCKED');
  });
});

describe('messages', () => {
  test.each([
    ['sample_c', false, 'NOT_MUTUAL'],
    ['sample_c', true, 'answered'],
    ['sample_d', true, 'NOT_MUTUAL'],
    ['sample_q', true, 'NOT_FOUND'],
  ])('opening a conversation with %s (user follows first: %s) answers %s', async (handle, followFirst, outcome) => {
    const { api } = await adult();
    if (followFirst && handle !== 'sample_q') await api.follow(handle, true);
    expect(await rejection(api.openConversation(handle))).toBe(outcome);
  });

  test('a sent message is stored once per idempotency key and read back newest first', async () => {
    const { api } = await adult();
    const sent = await api.sendMessage('c-sample_a', 'On my way', 'send-key-0001');
    expect(sent).toEqual({ id: sent.id, from: 'player_4821', text: 'On my way', at: NOW, mine: true });
    expect(await api.sendMessage('c-sample_a', 'On my way', 'send-key-0001')).toEqual(sent);
    const second = await api.sendMessage('c-sample_a', 'On my way', 'send-key-0002');
    expect(second.id).not.toBe(sent.id);
    const { items } = await api.messages('c-sample_a');
    expect(items.map(({ id }) => id)).toEqual([second.id, sent.id, 'm_a2', 'm_a1']);
  });

  test('reading a conversation marks it read', async () => {
    const { api } = simulated();
    const unread = async () => Object.fromEntries((await api.conversations()).map(({ id, unread }) => [id, unread]));
    expect(await unread()).toEqual({ 'c-sample_a': 1, 'c-sample_b': 1 });
    await api.messages('c-sample_b');
    expect(await unread()).toEqual({ 'c-sample_a': 1, 'c-sample_b': 0 });
  });

  test('a deleted message is gone, and an unknown conversation reads empty', async () => {
    const { api } = simulated();
    await api.deleteMessage('m_a2');
    expect((await api.messages('c-sample_a')).items.map(({ id }) => id)).toEqual(['m_a1']);
    expect(await api.messages('c-nobody')).toEqual({ items: [], next: null });
  });

  test.each(['constructor', '__proto__', 'toString'])(
    'the id %s is an ordinary conversation id and idempotency key, never a built-in member',
    async (id) => {
      const { api } = await adult();
      expect(await api.messages(id)).toEqual({ items: [], next: null });
      const sent = await api.sendMessage(id, 'hello', id);
      expect(await api.sendMessage(id, 'hello', id)).toEqual(sent);
      expect((await api.messages(id)).items).toEqual([sent]);
      // The other conversations are untouched.
      expect((await api.messages('c-sample_a')).items).toHaveLength(2);
    },
  );

  test.each([
    ['a player the user stopped following', 'c-sample_a', (api: SimulatedApi) => api.follow('sample_a', false), 'NOT_MUTUAL'],
    ['a blocked player', 'c-sample_b', (api: SimulatedApi) => api.block('sample_b', true), 'BLOCKED'],
    ['only blanks', 'c-sample_a', async () => undefined, 'VALIDATION'],
  ])('a message to %s is refused', async (_case, id, before, code) => {
    const { api } = await adult();
    await before(api);
    const text = code === 'VALIDATION' ? '   ' : 'hello';
    expect(await rejection(api.sendMessage(id, text, 'send-key-0003'))).toBe(code);
  });

  test('a message of 1000 characters is sent, one of 1001 is refused', async () => {
    const { api } = await adult();
    expect((await api.sendMessage('c-sample_a', 'x'.repeat(1000), 'send-key-1000')).text).toHaveLength(1000);
    expect(await rejection(api.sendMessage('c-sample_a', 'x'.repeat(1001), 'send-key-1001'))).toBe('VALIDATION');
  });

  test('a muted account reads but cannot send', async () => {
    const mem = memoryMem({ 'fyx.mock.p4b': JSON.stringify({ muted: true, me: { ...defaultState().me, birthYear: 2000 } }) });
    const { api } = simulated({}, mem);
    expect((await api.messages('c-sample_b')).items).toHaveLength(1);
    expect(await rejection(api.sendMessage('c-sample_b', 'hello', 'send-key-0004'))).toBe('MUTED');
  });

  test('a sample player answers once, when the reply is due and the conversation is read', async () => {
    let now = NOW;
    const { api } = simulated({ now: () => now });
    await api.setBirthYear(2000);
    const sent = await api.sendMessage('c-sample_b', 'Rematch?', 'send-key-0005');
    now += 2999;
    expect((await api.messages('c-sample_b')).items[0]).toEqual(sent);
    now += 1;
    const [reply] = (await api.messages('c-sample_b')).items;
    expect(reply).toMatchObject({ from: 'sample_b', mine: false, at: now });
    now += 10_000;
    expect((await api.messages('c-sample_b')).items.filter((message) => !message.mine)).toHaveLength(2);
  });

  test.each([
    ['never opened', 'c-sample_e', async () => undefined],
    ['hidden by a block', 'c-sample_a', (api: SimulatedApi) => api.block('sample_a', true)],
  ])('a sample player conversation %s is not found', async (_case, id, before) => {
    const { api } = simulated();
    await before(api);
    expect(await rejection(api.messages(id))).toBe('NOT_FOUND');
  });

  test('reports are numbered', async () => {
    const { api } = simulated();
    const body = { target: { type: 'user' as const, id: 'sample_d' }, reason: 'spam' as const, text: '' };
    expect([await api.report(body), await api.report(body)]).toEqual([{ id: 'r1' }, { id: 'r2' }]);
  });
});

describe('notifications', () => {
  const seen = async (api: SimulatedApi) => (await api.notifications()).map(({ id, seen }) => [id, seen]);

  test('marking some seen, then all', async () => {
    const { api } = simulated();
    expect(await seen(api)).toEqual([['n1', false], ['n2', false], ['n3', false], ['n4', false]]);
    await api.markSeen(['n2']);
    expect(await seen(api)).toEqual([['n1', false], ['n2', true], ['n3', false], ['n4', false]]);
    await api.markSeen('all');
    expect((await api.notifications()).every((item) => item.seen)).toBe(true);
  });

  test('the list is dated from the clock and names the sample game with a pack', async () => {
    const items = await simulated().api.notifications();
    expect(items.map(({ kind, at }) => [kind, NOW - at])).toEqual([
      ['message', 3_600_000], ['follow', 7_200_000], ['daily_reward', 86_400_000], ['game_ready', 172_800_000],
    ]);
    expect(items[3]!.payload).toEqual({ slug: 'sky-dash', title: 'Sky Dash' });
  });

  test('preferences are stored as given', async () => {
    const { api } = simulated();
    const prefs = { categories: { marketing: true, message: false }, quietHours: { start: '22:00', end: '07:00' } };
    expect(await api.setNotifPrefs(prefs)).toEqual(prefs);
    expect(await api.notifPrefs()).toEqual(prefs);
  });
});

test('the invite is one fixed code on the platform origin', async () => {
  const { api } = simulated();
  const invite = await api.invite();
  expect(invite).toMatchObject({ code: 'AXS2D1G', redeemed: 0 });
  expect(invite.url).toMatch(/^https?:\/\/[^/]+\/i\/AXS2D1G$/);
  await expect(api.redeemInvite('AXS2D1G')).resolves.toBeUndefined();
});

describe('clips', () => {
  test('a new clip never takes the id of a sample clip, and is shown first in review', async () => {
    const { api } = await adult();
    const samples = (await api.feed()).items.map(({ id }) => id);
    expect(samples).toEqual(['clip1', 'clip2', 'clip3', 'clip4', 'clip5', 'clip6']);
    const ticket = await api.clipCreate({ gameSlug: 'sky-dash', contentType: 'video/mp4', bytes: 16_000_001, durationS: 9, source: 'upload' });
    expect(samples).not.toContain(ticket.clipId);
    expect(ticket.parts.map(({ n }) => n)).toEqual([1, 2, 3]);
    const clip = await api.clipComplete(ticket.clipId, ticket.uploadId, [{ n: 1, etag: '"e"' }], 'My run');
    expect(clip).toMatchObject({ status: 'in_review', user: { handle: 'player_4821' }, title: 'My run', at: NOW });
    expect((await api.feed()).items[0]!.id).toBe(ticket.clipId);
    expect((await api.userClips('player_4821')).items.map(({ id }) => id)).toEqual([ticket.clipId]);
  });

  test('a like counts once and can be taken back', async () => {
    const { api } = simulated();
    expect(await api.likeClip('clip2', true)).toEqual({ liked: true, likes: 41 });
    expect(await api.clip('clip2')).toMatchObject({ liked: true, likes: 41 });
    expect(await api.likeClip('clip2', false)).toEqual({ liked: false, likes: 40 });
    expect(await rejection(api.clip('clip99'))).toBe('NOT_FOUND');
  });

  test('the following feed holds only followed authors', async () => {
    const { items } = await simulated().api.feed({ following: true });
    expect(new Set(items.map(({ user }) => user.handle))).toEqual(new Set(['sample_a', 'sample_b']));
  });
});
