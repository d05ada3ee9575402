import { describe, expect, it } from 'vitest';
import type { ConversationView, MessageView } from '../../src/contract';
import { filterConversations, mergeMessages, totalUnread } from '../../src/screens/messages/conversations';

const msg = (id: string, at: number, text = id): MessageView => ({ id, from: 'sample_a', text, at, mine: false });
const conv = (id: string, displayName: string, handle: string, unread = 0): ConversationView => ({
  id,
  with: { handle, displayName, heroId: 'knight' },
  lastAt: 0,
  unread,
});

describe('mergeMessages', () => {
  it.each([
    ['both empty', [], [], []],
    ['new ones are added and sorted by time', [msg('a', 10)], [msg('c', 30), msg('b', 20)], ['a@10', 'b@20', 'c@30']],
    ['a held message absent from the page stays', [msg('old', 1), msg('a', 10)], [msg('a', 10)], ['old@1', 'a@10']],
    ['an incoming message replaces the held one of the same id', [msg('a', 10, 'draft')], [msg('a', 10, 'final')], ['a@10:final']],
    ['a repeat inside one page counts once', [], [msg('a', 5), msg('a', 5)], ['a@5']],
  ])('%s', (_case, held, incoming, expected) => {
    const merged = mergeMessages(held, incoming).map((m) => (m.text === m.id ? `${m.id}@${m.at}` : `${m.id}@${m.at}:${m.text}`));
    expect(merged).toEqual(expected);
  });

  it('leaves both inputs as they were', () => {
    const held = [msg('b', 2)];
    const incoming = [msg('a', 1)];
    mergeMessages(held, incoming);
    expect([held.map((m) => m.id), incoming.map((m) => m.id)]).toEqual([['b'], ['a']]);
  });
});

describe('filterConversations', () => {
  const list = [conv('c1', 'Ayşe Kaya', 'ayse'), conv('c2', 'Bob', 'builder_bob'), conv('c3', 'Chen', 'chen')];
  it.each([
    ['empty text', '', ['c1', 'c2', 'c3']],
    ['only blanks', '   ', ['c1', 'c2', 'c3']],
    ['by display name, any case', 'KAYA', ['c1']],
    ['by handle', 'builder', ['c2']],
    ['trimmed', '  chen ', ['c3']],
    ['in name or handle', 'b', ['c2']],
    ['no match', 'zed', []],
  ])('%s', (_case, text, ids) => {
    expect(filterConversations(list, text).map((c) => c.id)).toEqual(ids);
  });
});

describe('totalUnread', () => {
  it.each([
    [[], 0],
    [[conv('a', 'A', 'a', 0)], 0],
    [[conv('a', 'A', 'a', 3), conv('b', 'B', 'b', 0), conv('c', 'C', 'c', 4)], 7],
  ])('of %j is %i', (conversations, total) => {
    expect(totalUnread(conversations)).toBe(total);
  });
});
