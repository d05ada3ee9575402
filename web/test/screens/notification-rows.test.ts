import { describe, expect, it } from 'vitest';
import {
  artOfKind,
  groupOf,
  nameColour,
  notificationLink,
  notificationSub,
  notificationTitle,
  readPayload,
  seenChunks,
} from '../../src/screens/notifications/rows';

const empty = readPayload({});

describe('readPayload', () => {
  it.each([
    ['not an object', 'hello', {}],
    ['null', null, {}],
    ['an array', ['x'], {}],
    ['vars that are not an object', { vars: 'x', title: 'T' }, { title: 'T' }],
    ['vars preferred for name and title', { vars: { name: 'Ayşe', title: 'Sky' }, from: 'a1', title: 'Old' }, { name: 'Ayşe', handle: 'a1', title: 'Old' }],
    ['a title only in vars', { vars: { title: 'Sky' } }, { title: 'Sky' }],
    ['a follow with only from', { from: 'sample_c' }, { name: 'sample_c', handle: 'sample_c' }],
    ['handle before from', { from: 'a', handle: 'b' }, { name: 'a', handle: 'b' }],
    ['a day that is not a number', { day: '5' }, { day: 0 }],
    ['a day that is not finite', { day: Number.NaN }, { day: 0 }],
    ['a numeric day', { day: 5 }, { day: 5 }],
    ['flags only when the boolean true', { approved: 'true', failed: 1 }, {}],
    ['true flags', { approved: true, failed: true }, { approved: true, failed: true }],
    ['texts that are not strings read empty', { text: 4, sub: {}, slug: null }, {}],
    ['an icon that is not a web picture is dropped', { iconUrl: 'javascript:alert(1)' }, {}],
    ['a web picture is kept', { iconUrl: 'https://cdn.example/i.png' }, { iconUrl: 'https://cdn.example/i.png' }],
    ['the route is read but kept apart', { route: '#/store' }, { route: '#/store' }],
  ])('%s', (_case, payload, fields) => {
    expect(readPayload(payload)).toEqual({ ...empty, ...fields });
  });
});

describe('rows by kind', () => {
  it.each([
    ['message', { from: 'sample_a', text: 'gg' }, 'sample_a wrote to you', 'gg', '#/messages'],
    ['message', {}, '? wrote to you', '', '#/messages'],
    ['follow', { from: 'sample_c' }, 'sample_c followed you', '@sample_c', '#/user/sample_c'],
    ['follow', {}, '? followed you', '', null],
    ['daily_reward', { day: 5 }, 'Daily chest is ready', 'Streak: day 5 · tomorrow is bigger', '#/missions/daily'],
    ['daily_reward', {}, 'Daily chest is ready', 'Come back tomorrow for a bigger one', '#/missions/daily'],
    ['game_ready', { slug: 'sky-dash', title: 'Sky Dash' }, 'Your game is ready', 'Sky Dash is in review, you can play it.', '#/play/sky-dash?from=share'],
    ['game_ready', { title: 'Sky Dash' }, 'Your game is ready', 'Sky Dash is in review, you can play it.', '#/publish'],
    ['game_ready', { slug: 'x', failed: true }, 'Your game could not be made', 'Nothing was charged. Try again.', '#/make'],
    ['game_review', { title: 'Sky Dash', approved: true }, 'Sky Dash approved', 'It is public on your profile now.', '#/publish'],
    ['game_review', { title: 'Sky Dash' }, 'Review result for Sky Dash', '', '#/publish'],
    ['clip_review', {}, 'Review result for your clip', '', null],
    ['marketing', { title: 'Weekend cup' }, 'News and offers', '', null],
    ['clip_review', { sub: 'Custom line' }, 'Review result for your clip', 'Custom line', null],
    ['event', { title: 'Weekend cup' }, 'Weekend cup', '', null],
    ['achievement', { text: '100 runs' }, '100 runs', '', null],
    ['brand_new_kind', {}, 'Notifications', '', null],
    ['message', { route: 'https://evil.example/' }, '? wrote to you', '', '#/messages'],
  ])('%s %j: %s / %s -> %s', (kind, payload, title, sub, href) => {
    const p = readPayload(payload);
    expect([notificationTitle(kind, p), notificationSub(kind, p), notificationLink(kind, p).href]).toEqual([title, sub, href]);
  });

  it.each([
    ['game_ready', 'game_ready', { slug: 'x', title: 'X' }, 'X is ready to play'],
    ['game_review approved', 'game_review', { title: 'X', approved: true }, 'Review result for X'],
  ])('the main text of %s differs from its title', (_case, kind, payload, text) => {
    expect(notificationLink(kind, readPayload(payload)).text).toBe(text);
  });

  it.each([
    ['message', 'chat'],
    ['follow', 'friends'],
    ['daily_reward', 'daily'],
    ['game_ready', 'play'],
    ['game_review', 'medal'],
    ['clip_review', 'clip'],
    ['marketing', 'star'],
    ['clip_like', 'like'],
    ['event', 'events'],
    ['achievement', 'medal'],
    ['brand_new_kind', 'medal'],
  ])('%s is drawn with the %s art', (kind, name) => {
    expect(artOfKind(kind)).toBe(name);
  });
});

describe('groupOf', () => {
  const now = 1_000_000_000_000;
  const hour = 3_600_000;
  it.each([
    [0, 'today'],
    [23 * hour, 'today'],
    [24 * hour, 'week'],
    [48 * hour, 'week'],
    [7 * 24 * hour - 1, 'week'],
    [7 * 24 * hour, 'earlier'],
    [8 * 24 * hour, 'earlier'],
  ])('%i ms old is %s', (age, group) => {
    expect(groupOf(now - age, now)).toBe(group);
  });
});

describe('seenChunks', () => {
  const ids = (n: number) => Array.from({ length: n }, (_, i) => `n${i}`);
  it.each([
    [0, []],
    [1, [1]],
    [200, [200]],
    [201, [200, 1]],
    [450, [200, 200, 50]],
  ])('%i ids go out in reports of %j', (n, sizes) => {
    const chunks = seenChunks(ids(n));
    expect(chunks.map((chunk) => chunk.length)).toEqual(sizes);
    expect(chunks.flat()).toEqual(ids(n));
  });
});

describe('nameColour', () => {
  it.each([
    ['A', '#1f8f9e'],
    ['B', '#d6457c'],
    ['Ab', '#3f6fd8'],
  ])('%s is %s', (name, colour) => {
    expect(nameColour(name)).toBe(colour);
  });
});
