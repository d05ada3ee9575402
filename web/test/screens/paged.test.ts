import { describe, expect, it, vi } from 'vitest';
import { pagedList, type PageOf } from '../../src/screens/social/paged';

type Item = { id: string };
const items = (...ids: string[]): Item[] => ids.map((id) => ({ id }));

/** A fetch that answers the given pages by cursor (undefined for the first). */
function pages(book: Record<string, PageOf<Item> | Error>) {
  return vi.fn(async (cursor?: string) => {
    const page = book[cursor ?? 'first'];
    if (!page) throw new Error(`unexpected cursor ${cursor}`);
    if (page instanceof Error) throw page;
    return page;
  });
}

describe('pagedList', () => {
  it.each([
    // [case, pages, calls to more(), results of more(), gathered ids, next]
    ['one page', { first: { items: items('a', 'b'), next: null } }, 1, [true], ['a', 'b'], null],
    [
      'a repeat inside the next page',
      { first: { items: items('a', 'b'), next: 'p2' }, p2: { items: items('b', 'c'), next: null } },
      2,
      [true, true],
      ['a', 'b', 'c'],
      null,
    ],
    [
      'a page of only repeats still advances',
      {
        first: { items: items('a'), next: 'p2' },
        p2: { items: items('a'), next: 'p3' },
        p3: { items: items('d'), next: null },
      },
      3,
      [true, false, true],
      ['a', 'd'],
      null,
    ],
    ['a repeat within one page', { first: { items: items('a', 'a', 'b'), next: 'p2' } }, 1, [true], ['a', 'b'], 'p2'],
    ['nothing after the last page', { first: { items: items('a'), next: null } }, 3, [true, false, false], ['a'], null],
  ] as const)('%s', async (_case, book, calls, results, ids, next) => {
    const fetch = pages(book as Record<string, PageOf<Item>>);
    const list = pagedList(fetch);
    const seen: boolean[] = [];
    for (let i = 0; i < calls; i += 1) seen.push(await list.more());
    expect(seen).toEqual(results);
    expect(list.items.map((item) => item.id)).toEqual(ids);
    expect(list.next).toBe(next);
    expect(list.done).toBe(next === null);
    // Never fetched past a null cursor, never fetched a cursor twice.
    expect(new Set(fetch.mock.calls.map(([cursor]) => cursor)).size).toBe(fetch.mock.calls.length);
  });

  it('keeps the cursor after a failure, so the next call tries the same page again', async () => {
    const failure = new Error('offline');
    const book: Record<string, PageOf<Item> | Error> = { first: { items: items('a'), next: 'p2' }, p2: failure };
    const list = pagedList(pages(book));
    await list.more();
    expect(await list.more()).toBe(false);
    expect([list.error, list.next, list.loading, list.items.length]).toEqual([failure, 'p2', false, 1]);
    book.p2 = { items: items('b'), next: null };
    expect(await list.more()).toBe(true);
    expect(list.error).toBeNull();
    expect(list.items.map((item) => item.id)).toEqual(['a', 'b']);
  });

  it('ignores a call while a fetch runs', async () => {
    let answer!: (page: PageOf<Item>) => void;
    const fetch = vi.fn(() => new Promise<PageOf<Item>>((resolve) => (answer = resolve)));
    const list = pagedList(fetch);
    const first = list.more();
    expect(list.loading).toBe(true);
    expect(await list.more()).toBe(false);
    answer({ items: items('a'), next: null });
    expect(await first).toBe(true);
    expect(fetch).toHaveBeenCalledTimes(1);
  });

  it('starts over on reset and drops the answer of a fetch begun before it', async () => {
    const answers: Array<(page: PageOf<Item>) => void> = [];
    const fetch = vi.fn((_cursor?: string) => new Promise<PageOf<Item>>((resolve) => answers.push(resolve)));
    const list = pagedList(fetch);
    const stale = list.more();
    list.reset();
    expect([list.next, list.loading, list.error, list.items.length]).toEqual([undefined, false, null, 0]);
    const fresh = list.more();
    answers[0]!({ items: items('old'), next: 'old-next' });
    answers[1]!({ items: items('new'), next: null });
    expect([await stale, await fresh]).toEqual([false, true]);
    expect(list.items.map((item) => item.id)).toEqual(['new']);
    expect(fetch.mock.calls.map(([cursor]) => cursor)).toEqual([undefined, undefined]);
  });
});
