// A list gathered page by page from any paged route, without repeats.

export interface PageOf<T> {
  items: readonly T[];
  next: string | null;
}

export interface PagedList<T> {
  /** Everything gathered so far, in arrival order. */
  readonly items: readonly T[];
  /** Undefined before the first load; then the last page's cursor (null after the last page). */
  readonly next: string | null | undefined;
  readonly loading: boolean;
  readonly error: unknown;
  readonly done: boolean;
  /** Fetches the next page; true when new items arrived. */
  more(): Promise<boolean>;
  /** Starts over; an answer to a fetch begun before is dropped. */
  reset(): void;
  /** Drops the items `keep` refuses (a blocked author's, say). */
  retain(keep: (item: T) => boolean): void;
}

export function pagedList<T extends { id: string }>(fetch: (cursor?: string) => Promise<PageOf<T>>): PagedList<T> {
  let items: T[] = [];
  let next: string | null | undefined;
  let loading = false;
  let error: unknown = null;
  let generation = 0;

  async function more(): Promise<boolean> {
    if (loading || next === null) return false;
    const mine = generation;
    loading = true;
    error = null;
    try {
      const page = await fetch(next);
      if (mine !== generation) return false;
      const held = new Set(items.map((item) => item.id));
      const fresh = page.items.filter((item) => {
        if (held.has(item.id)) return false;
        held.add(item.id);
        return true;
      });
      items = [...items, ...fresh];
      next = page.next;
      return fresh.length > 0;
    } catch (failure) {
      if (mine === generation) error = failure;
      return false;
    } finally {
      if (mine === generation) loading = false;
    }
  }

  return {
    get items() {
      return items;
    },
    get next() {
      return next;
    },
    get loading() {
      return loading;
    },
    get error() {
      return error;
    },
    get done() {
      return next === null;
    },
    more,
    reset() {
      generation += 1;
      items = [];
      next = undefined;
      loading = false;
      error = null;
    },
    retain(keep) {
      items = items.filter(keep);
    },
  };
}
