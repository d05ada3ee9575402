import { describe, expect, it } from 'vitest';
import type { ConversationView, InventoryItem, Me } from '../../../src/contract';
import {
  chooseHead,
  chooseTop,
  hubSummary,
  mountChoices,
  mountLabel,
  pickerState,
  pickRequest,
  statPercent,
  thirdCount,
  toggleFavourite,
  wornTop,
  type HubProfile,
  type PickerState,
} from '../../../src/screens/hero/rules';

const avatar = { head: '/h.webp', top: '/t.webp', photoState: 'none' } as const;
const meWith = (heroId: string, extra: Record<string, unknown> = {}): Pick<Me, 'heroId' | 'avatar'> => ({
  heroId,
  avatar: { ...avatar, ...extra } as Me['avatar'],
});

describe('pickerState', () => {
  it.each([
    ['no topId member: no headgear, the top follows the head', meWith('ninja'), { head: 'ninja', headgear: false, top: 'ninja' }],
    ['a topId', meWith('ninja', { topId: 'wizard' }), { head: 'ninja', headgear: true, top: 'wizard' }],
    ['a null topId: headgear, none worn', meWith('ninja', { topId: null }), { head: 'ninja', headgear: true, top: null }],
    ['an undefined topId member still counts as present', meWith('robot', { topId: undefined }), { head: 'robot', headgear: true, top: null }],
  ])('%s', (_, me, state) => {
    expect(pickerState(me)).toEqual(state);
  });

  it.each([
    [meWith('ninja'), undefined],
    [meWith('ninja', { topId: 'pirate' }), 'pirate'],
    [meWith('ninja', { topId: null }), null],
  ])('draws the worn top of %j as %j', (me, top) => {
    expect(wornTop(me.avatar)).toBe(top);
  });
});

describe('choices and what the pick sends', () => {
  const without: PickerState = { head: 'knight', headgear: false, top: 'knight' };
  const withTop: PickerState = { head: 'knight', headgear: true, top: 'wizard' };

  it.each([
    ['without headgear a head also sets the top', chooseHead(without, 'robot'), { head: 'robot', headgear: false, top: 'robot' }],
    ['without headgear a top cannot be chosen', chooseTop(without, 'pirate'), without],
    ['with headgear a head keeps the top', chooseHead(withTop, 'robot'), { head: 'robot', headgear: true, top: 'wizard' }],
    ['with headgear a top is taken', chooseTop(withTop, null), { head: 'knight', headgear: true, top: null }],
  ])('%s', (_, state, expected) => {
    expect(state).toEqual(expected);
  });

  it.each([
    ['no headgear support: never a top', chooseHead(without, 'robot'), { heroId: 'robot' }],
    ['another hero\'s top', withTop, { heroId: 'knight', topId: 'wizard' }],
    ['the head\'s own top is not sent', chooseTop(withTop, 'knight'), { heroId: 'knight' }],
    ['no top worn', chooseTop(withTop, null), { heroId: 'knight' }],
  ])('%s', (_, state, request) => {
    expect(pickRequest(state)).toStrictEqual(request);
  });
});

describe('mounts', () => {
  const item = (itemId: string, equipped = false): InventoryItem => ({ itemId, source: 'daily', equipped, at: 0 });

  it.each([
    ['heroes only: nothing to offer', [item('hero_knight', true)], { owned: [], equipped: null }],
    ['an owned mount not equipped: on foot', [item('hero_knight', true), item('mount_unicorn')], { owned: ['mount_unicorn'], equipped: null }],
    [
      'the equipped one is preselected',
      [item('mount_unicorn'), item('mount_gold_dragon', true), item('cape_red', true)],
      { owned: ['mount_unicorn', 'mount_gold_dragon'], equipped: 'mount_gold_dragon' },
    ],
    ['an item that only contains the word is no mount', [item('hero_mount_x', true)], { owned: [], equipped: null }],
  ])('%s', (_, items, choices) => {
    expect(mountChoices(items)).toEqual(choices);
  });

  it.each([
    ['mount_unicorn', 'reward.unicorn'],
    ['mount_gold_dragon', 'reward.dragon'],
    ['mount_comet', 'reward.mount'],
  ])('%s is named by %s', (id, key) => {
    expect(mountLabel(id)).toBe(key);
  });
});

describe('toggleFavourite', () => {
  it.each([
    ['adds to an empty list', [], 'a', ['a']],
    ['adds the third', ['a', 'b'], 'c', ['a', 'b', 'c']],
    ['a fourth does nothing', ['a', 'b', 'c'], 'd', ['a', 'b', 'c']],
    ['removes a chosen one, even when full', ['a', 'b', 'c'], 'b', ['a', 'c']],
  ])('%s', (_, chosen, slug, after) => {
    expect(toggleFavourite(chosen, slug)).toEqual(after);
  });

  it('leaves the list it was given alone', () => {
    const chosen = ['a'];
    toggleFavourite(chosen, 'b');
    toggleFavourite(chosen, 'a');
    expect(chosen).toEqual(['a']);
  });
});

describe('hub figures', () => {
  const conversation = (id: string, unread: number) => ({ id, unread }) as ConversationView;

  it.each([
    ['nothing loaded', [], [], { unread: 0, lastId: null, unseen: false }],
    ['unread summed, the first is the last', [conversation('c1', 2), conversation('c2', 3)], [{ seen: true }], { unread: 5, lastId: 'c1', unseen: false }],
    ['one unseen notification lights the dot', [conversation('c1', 0)], [{ seen: true }, { seen: false }], { unread: 0, lastId: 'c1', unseen: true }],
  ])('%s', (_, conversations, notifications, expected) => {
    const { unread, last, unseen } = hubSummary(conversations, notifications);
    expect({ unread, lastId: last?.id ?? null, unseen }).toEqual(expected);
  });

  it.each([
    [-5, 0],
    [0, 0],
    [64.5, 64.5],
    [100, 100],
    [140, 100],
    [Number.NaN, 0],
  ])('a stat of %d fills %d %%', (value, percent) => {
    expect(statPercent(value)).toBe(percent);
  });

  const profile = (extra: Partial<HubProfile>) => ({ games: [{}, {}], ...extra }) as HubProfile;
  it.each([
    ['clips when counted', profile({ clipCount: 24 }), { n: 24, key: 'social.clips' }],
    ['even a count of none', profile({ clipCount: 0 }), { n: 0, key: 'social.clips' }],
    ['else the games', profile({}), { n: 2, key: 'social.games' }],
  ])('the third number: %s', (_, hub, expected) => {
    expect(thirdCount(hub)).toEqual(expected);
  });
});
