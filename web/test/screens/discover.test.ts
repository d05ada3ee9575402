// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PlatformApi } from '../../src/api/http';
import { apiHandle } from '../../src/api/select';
import type { ClipFeedPage, ClipView } from '../../src/contract';
import { createScreen, type ShellContext } from '../../src/router/registry';
import { discoverScreen } from '../../src/screens/discover/discover';
import { simulated } from '../mock/harness';

const byTestId = <E extends HTMLElement = HTMLElement>(root: ParentNode, id: string) => root.querySelector<E>(`[data-testid="${id}"]`);

/** Lets pending promise callbacks run, a bounded number of turns, until `done` holds. */
async function until(done: () => boolean): Promise<void> {
  for (let turn = 0; turn < 200 && !done(); turn += 1) await new Promise((resolve) => setTimeout(resolve, 0));
  expect(done()).toBe(true);
}

const screens: { destroy: () => void }[] = [];

/** The discover feed on the simulated backend, with some of its operations replaced. */
async function openFeed(overrides: Partial<PlatformApi> = {}) {
  const { api: backend } = simulated();
  const api = { ...backend, ...overrides } as PlatformApi;
  apiHandle.set(api);
  const shared = { api, navigate: vi.fn(), openGame: vi.fn() } as unknown as ShellContext;
  const screen = createScreen(discoverScreen, shared, { name: 'tab', id: 'discover', rest: [] });
  screens.push(screen);
  document.body.replaceChildren(Object.assign(document.createElement('div'), { className: 'toasts' }), screen.el);
  return { el: screen.el, backend };
}

/** The clips the simulated backend's feed starts with. */
const sampleClips = async (): Promise<ClipView[]> => (await simulated().api.feed({})).items;

const cards = (root: ParentNode) => [...root.querySelectorAll<HTMLElement>('[data-testid="clip"]')].map((card) => card.dataset.id);

afterEach(() => {
  for (const screen of screens.splice(0)) screen.destroy();
  document.body.innerHTML = '';
});

describe('discover feed paging', () => {
  it('fetches on past empty pages that say more follow, then shows the clips', async () => {
    const sample = await sampleClips();
    const book: Record<string, () => ClipFeedPage> = {
      first: () => ({ items: [], next: 'p2' }),
      p2: () => ({ items: [], next: 'p3' }),
      p3: () => ({ items: sample.slice(0, 2), next: null }),
    };
    const feed = vi.fn(async ({ cursor }: { cursor?: string } = {}) => book[cursor ?? 'first']!());
    const { el } = await openFeed({ feed });
    await until(() => cards(el).length > 0 || byTestId(el, 'empty') !== null);
    expect(cards(el)).toEqual(sample.slice(0, 2).map((clip) => clip.id));
    expect(byTestId(el, 'empty')).toBeNull();
    expect(feed.mock.calls.map(([query]) => query?.cursor)).toEqual([undefined, 'p2', 'p3']);
  });

  it('shows the empty state after a few empty pages rather than fetching without end', async () => {
    let n = 0;
    const feed = vi.fn(async () => ({ items: [], next: `p${++n}` }));
    const { el } = await openFeed({ feed });
    await until(() => byTestId(el, 'empty') !== null);
    expect(el.querySelector('.k-empty p')?.textContent).toBe('No clips yet. Check back soon.');
    expect(feed.mock.calls.length).toBeGreaterThan(1);
    expect(feed.mock.calls.length).toBeLessThan(10);
  });

  it('shows the error state with a retry when the first page fails', async () => {
    let fail = true;
    const { backend, el } = await openFeed({
      feed: vi.fn(async (query) => {
        if (fail) throw new TypeError('Failed to fetch');
        return backend.feed(query);
      }),
    });
    await until(() => byTestId(el, 'retry') !== null);
    fail = false;
    byTestId(el, 'retry')!.click();
    await until(() => cards(el).length > 0);
  });
});

describe('liking a clip', () => {
  const like = (el: HTMLElement) => byTestId<HTMLButtonElement>(el.querySelector('[data-testid="clip"]')!, 'clip-like')!;
  const state = (button: HTMLElement) => [button.getAttribute('aria-pressed'), button.querySelector('.n')?.textContent];

  it('ignores a press while the previous request is out, so its failure rolls back to the start', async () => {
    const answers: Array<{ resolve: (v: { liked: boolean; likes: number }) => void; reject: (e: unknown) => void }> = [];
    const likeClip = vi.fn(() => new Promise<{ liked: boolean; likes: number }>((resolve, reject) => answers.push({ resolve, reject })));
    const { el } = await openFeed({ likeClip });
    await until(() => cards(el).length > 0);
    const button = like(el);
    expect(state(button)).toEqual(['false', '20']);
    button.click();
    expect(state(button)).toEqual(['true', '21']);
    button.click();
    expect(likeClip).toHaveBeenCalledTimes(1);
    expect(state(button)).toEqual(['true', '21']);
    answers[0]!.reject(new TypeError('Failed to fetch'));
    await until(() => button.getAttribute('aria-pressed') === 'false');
    expect(state(button)).toEqual(['false', '20']);
    expect(document.querySelector('.qx-toast')?.textContent).toBe('Something went wrong. Try again.');
    // Once settled, a press goes out again.
    button.click();
    expect(likeClip).toHaveBeenCalledTimes(2);
    answers[1]!.resolve({ liked: true, likes: 30 });
    await until(() => button.querySelector('.n')?.textContent === '30');
  });

  it('never shows a negative count', async () => {
    const [first] = await sampleClips();
    const { el } = await openFeed({
      feed: async () => ({ items: [{ ...first!, liked: true, likes: 0 }], next: null }),
      likeClip: () => new Promise(() => {}),
    });
    await until(() => cards(el).length > 0);
    const button = like(el);
    button.click();
    expect(state(button)).toEqual(['false', '0']);
  });
});
