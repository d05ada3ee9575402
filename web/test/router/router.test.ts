// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Route } from '../../src/router/route';

// The router keeps page-wide state; each test gets a fresh copy of it.
async function freshRouter() {
  vi.resetModules();
  return import('../../src/router/router');
}

function record() {
  const calls: [Route, Route | null][] = [];
  return { calls, listener: (route: Route, previous: Route | null) => void calls.push([route, previous]) };
}

// Moves the page to `hash` and waits for its change event, so no event of one test reaches the next.
async function setHash(hash: string) {
  if (location.hash === hash || (location.hash === '' && hash === '#')) return;
  const changed = new Promise((resolve) => window.addEventListener('hashchange', resolve, { once: true }));
  location.hash = hash;
  await changed;
}

beforeEach(() => setHash(''));

describe('router', () => {
  it('reports home and dispatches nothing before it starts', async () => {
    const router = await freshRouter();
    const { calls, listener } = record();
    router.subscribeRoutes(listener);
    await setHash('#/store');
    expect(router.currentRoute()).toEqual({ name: 'home' });
    router.startRouter();
    expect(calls).toEqual([[{ name: 'tab', id: 'store', rest: [] }, null]]);
  });

  it('dispatches once per hash change, with the previous route', async () => {
    const router = await freshRouter();
    const { calls, listener } = record();
    router.subscribeRoutes(listener);
    router.startRouter();
    router.navigate({ name: 'play', slug: 'abc', source: 'petek' });
    await vi.waitFor(() => expect(calls).toHaveLength(2));
    expect(location.hash).toBe('#/play/abc?from=petek');
    expect(calls[1]).toEqual([{ name: 'play', slug: 'abc', source: 'petek' }, { name: 'home' }]);
    expect(router.currentRoute()).toEqual({ name: 'play', slug: 'abc', source: 'petek' });
    router.navigate({ name: 'tab', id: 'hero', rest: ['pick'] });
    await vi.waitFor(() => expect(calls).toHaveLength(3));
    expect(calls[2]?.[1]).toEqual({ name: 'play', slug: 'abc', source: 'petek' });
  });

  it.each(['', '#', '#/'])('navigating home from "%s" dispatches home once, at once', async (hash) => {
    await setHash(hash);
    const router = await freshRouter();
    router.startRouter();
    const { calls, listener } = record();
    router.subscribeRoutes(listener);
    router.navigate({ name: 'home' });
    expect(calls).toEqual([[{ name: 'home' }, { name: 'home' }]]);
  });

  it('navigating to the route in force runs it again without a hash change', async () => {
    await setHash('#/store');
    const router = await freshRouter();
    router.startRouter();
    const { calls, listener } = record();
    const unsubscribe = router.subscribeRoutes(listener);
    router.navigate({ name: 'tab', id: 'store', rest: [] });
    expect(calls).toHaveLength(1);
    unsubscribe.dispose();
    router.navigate({ name: 'tab', id: 'store', rest: [] });
    expect(calls).toHaveLength(1);
  });

  it('stops following the hash once stopped, and follows it again after a new start', async () => {
    const router = await freshRouter();
    const { calls, listener } = record();
    router.subscribeRoutes(listener);
    const running = router.startRouter();
    running.dispose();
    await setHash('#/store');
    expect(calls).toHaveLength(1);
    expect(router.currentRoute()).toEqual({ name: 'home' });
    router.startRouter();
    expect(calls[1]).toEqual([{ name: 'tab', id: 'store', rest: [] }, { name: 'home' }]);
  });
});
