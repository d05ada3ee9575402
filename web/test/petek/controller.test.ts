import { describe, expect, expectTypeOf, it, vi } from 'vitest';
import type { HttpApi } from '../../src/api/http';
import { createSafeStorage } from '../../src/base/storage';
import type { GameCard, PetekView } from '../../src/contract';
import { PetekController, type PetekApi } from '../../src/petek/controller';
import type { PetekModel } from '../../src/petek/model';
import { card, memoryStore, pool, view } from './fixtures';
import { deferred, type Deferred } from '../support/doubles';

const offline = () => Promise.reject(new TypeError('Failed to fetch'));

/** A server holding `initial`; edits answer whatever the test hands them. */
function fakeApi(initial: PetekView, games: GameCard[]) {
  const edits: Deferred<PetekView>[] = [];
  const api = {
    petek: vi.fn(async () => initial),
    games: vi.fn(async () => games),
    putPetek: vi.fn<PetekApi['putPetek']>(() => {
      const edit = deferred<PetekView>();
      edits.push(edit);
      return edit.promise;
    }),
    resetPetek: vi.fn<PetekApi['resetPetek']>(),
  };
  return { api, edits };
}

const slugsBySlot = (model: PetekModel): Record<number, string> =>
  Object.fromEntries([...model.cells].map(([slot, game]) => [slot, game.slug]));

const catalogue = pool('a', 'b', 'c', 'd', 'e', 'f');

async function loaded(server = view(1, { 0: 'a', 1: 'b', 2: 'c' }), local = memoryStore()) {
  const { api, edits } = fakeApi(server, catalogue);
  const controller = new PetekController(api, { store: local.store, now: () => 1_000, random: () => 0.5 });
  await controller.load();
  return { controller, api, edits, ...local };
}

/** The slot at which a mystery cell would reveal `slug`. */
function mysterySlotOf(controller: PetekController, slug: string): number {
  for (let slot = 0; slot < 100; slot++) {
    const content = controller.contentAt(slot);
    if (content.kind === 'mystery' && content.candidate?.slug === slug) return slot;
  }
  throw new Error(`no mystery slot offers ${slug}`);
}

describe('PetekController storage', () => {
  it('the HTTP client offers the operations the controller calls', () => {
    expectTypeOf<HttpApi>().toExtend<PetekApi>();
  });

  it('makes a seed once, stores it and keeps it on the next start', () => {
    const { store, data } = memoryStore();
    const first = new PetekController(fakeApi(view(1, {}), []).api, { store, random: () => 0.5 });
    expect(first.seed).toMatch(/^[0-9a-z]{1,8}$/);
    expect(data.get('fyx.petek.seed')).toBe(first.seed);
    const second = new PetekController(fakeApi(view(1, {}), []).api, { store, random: () => 0.25 });
    expect(second.seed).toBe(first.seed);
  });

  it.each([
    ['garbage everywhere', { 'fyx.petek.stats': '{oops', 'fyx.petek.removed': 'nope', 'fyx.petek.seed': 'NOT A SEED!' }],
    ['wrong shapes', { 'fyx.petek.stats': '[1,2]', 'fyx.petek.removed': '{"a":1}', 'fyx.petek.seed': '' }],
    ['values of the wrong type', { 'fyx.petek.stats': '{"plays":{"a":"many"},"last":null}', 'fyx.petek.removed': '[3]' }],
  ])('reads %s as the defaults', (_, stored) => {
    const { store, data } = memoryStore(stored);
    const controller = new PetekController(fakeApi(view(1, {}), []).api, { store, random: () => 0.5 });
    expect(controller.stats).toEqual({ plays: {}, last: {} });
    expect([...controller.removed]).toEqual([]);
    expect(controller.seed).toMatch(/^[0-9a-z]{1,8}$/);
    expect(data.get('fyx.petek.seed')).toBe(controller.seed);
  });

  it('starts and records plays when every storage access throws', () => {
    const broken = createSafeStorage(() => {
      throw new Error('storage disabled');
    });
    const controller = new PetekController(fakeApi(view(1, {}), []).api, { store: broken, random: () => 0.5 });
    expect(controller.seed).toMatch(/^[0-9a-z]{1,8}$/);
    controller.recordPlay('a');
    expect(controller.plays('a')).toBe(1);
  });

  it('keeps play counts and last play times across a restart', () => {
    const local = memoryStore();
    let clock = 100;
    const controller = new PetekController(fakeApi(view(1, {}), []).api, { store: local.store, now: () => clock });
    controller.recordPlay('a');
    clock = 250;
    controller.recordPlay('a');
    controller.recordPlay('b');
    const restarted = new PetekController(fakeApi(view(1, {}), []).api, { store: local.store });
    expect(restarted.stats).toEqual({ plays: { a: 2, b: 1 }, last: { a: 250, b: 250 } });
    expect(restarted.plays('a')).toBe(2);
    expect(restarted.plays('zzz')).toBe(0);
  });
});

describe('PetekController load and resort', () => {
  it('takes the catalogue as pool and orders the server view by local plays, without telling the server', async () => {
    const local = memoryStore({ 'fyx.petek.stats': JSON.stringify({ plays: { c: 4 }, last: { c: 5 } }) });
    const { controller, api } = await loaded(view(7, { 0: 'a', 1: 'b', 2: 'c' }), local);
    expect(controller.pool).toEqual(catalogue);
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'c', 1: 'a', 2: 'b' });
    expect(controller.model.version).toBe(7);
    expect(api.putPetek).not.toHaveBeenCalled();
  });

  it('lets a failed read propagate and keeps the empty honeycomb', async () => {
    const { api } = fakeApi(view(1, {}), catalogue);
    api.games.mockImplementation(offline);
    const controller = new PetekController(api, { store: memoryStore().store });
    await expect(controller.load()).rejects.toThrow('Failed to fetch');
    expect(controller.model.cells.size).toBe(0);
  });

  it('moves a game played 10 times to the lowest slot and sends one order edit; no change sends nothing', async () => {
    const { controller, api } = await loaded();
    const changed = vi.fn();
    controller.on({ changed });
    controller.resortNow();
    expect(api.putPetek).not.toHaveBeenCalled();
    expect(changed).not.toHaveBeenCalled();

    for (let i = 0; i < 10; i++) controller.recordPlay('c');
    controller.resortNow();
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'c', 1: 'a', 2: 'b' });
    expect(api.putPetek).toHaveBeenCalledOnce();
    expect(api.putPetek.mock.calls[0]![0]).toEqual({ order: ['c', 'a', 'b'] });
    expect(changed).toHaveBeenCalledOnce();
  });

  it('ignores a failed order edit', async () => {
    const { controller, edits } = await loaded();
    controller.recordPlay('b');
    controller.resortNow();
    edits[0]!.reject(new TypeError('Failed to fetch'));
    await edits[0]!.promise.catch(() => undefined);
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'b', 1: 'a', 2: 'c' });
  });
});

describe('PetekController cells', () => {
  it('computes the eligible list once per model version and again after a change', async () => {
    const { controller } = await loaded();
    const list = controller.eligibleList();
    expect(controller.eligibleList()).toBe(list);
    expect(list.map((game) => game.slug).sort()).toEqual(['d', 'e', 'f']);
    controller.reveal(mysterySlotOf(controller, 'd'));
    expect(controller.eligibleList()).not.toBe(list);
    expect(controller.eligibleList().map((game) => game.slug).sort()).toEqual(['e', 'f']);
  });

  it('reveals a mystery cell at once, tells the listeners, and sends a pin with the placement hint', async () => {
    const { controller, api } = await loaded();
    const events: string[] = [];
    controller.on({ changed: () => events.push('changed'), revealed: (game, slot) => events.push(`${game.slug}@${slot}`) });
    const slot = mysterySlotOf(controller, 'e');
    expect(controller.reveal(slot)).toEqual(card('e'));
    expect(controller.contentAt(slot)).toEqual({ kind: 'game', game: card('e') });
    expect(controller.model.version).toBe(2);
    expect(events).toEqual(['changed', `e@${slot}`]);
    expect(api.putPetek).toHaveBeenCalledWith({ pin: ['e'] }, { slug: 'e', slot });
  });

  it('returns null for an occupied cell and when no game is left to offer', async () => {
    const { controller, api } = await loaded(view(1, { 0: 'a', 1: 'b', 2: 'c', 3: 'd', 4: 'e', 5: 'f' }));
    expect(controller.reveal(0)).toBeNull();
    expect(controller.contentAt(9)).toEqual({ kind: 'mystery', candidate: null });
    expect(controller.reveal(9)).toBeNull();
    expect(api.putPetek).not.toHaveBeenCalled();
  });

  it.each([
    ['moves the game to slot 1: it stays at slot 4', { 0: 'a', 1: 'REVEALED', 2: 'b', 3: 'c' }, { 0: 'a', 2: 'b', 3: 'c', 4: 'REVEALED' }],
    ['puts another game at slot 4: the server placement stands', { 0: 'a', 1: 'REVEALED', 2: 'b', 3: 'c', 4: 'f' }, { 0: 'a', 1: 'REVEALED', 2: 'b', 3: 'c', 4: 'f' }],
  ])('after a reveal at slot 4 the server %s', async (_, answer, expected) => {
    const { controller, edits } = await loaded(view(1, { 0: 'a', 2: 'b', 3: 'c' }));
    const game = controller.reveal(4)!;
    const named = (cells: Record<number, string>) =>
      Object.fromEntries(Object.entries(cells).map(([slot, slug]) => [slot, slug === 'REVEALED' ? game.slug : slug]));
    edits[0]!.resolve(view(2, named(answer)));
    await edits[0]!.promise;
    expect(slugsBySlot(controller.model)).toEqual(named(expected));
    expect(controller.model.version).toBe(2);
  });

  it('keeps the local reveal when the pin fails', async () => {
    const { controller, edits } = await loaded();
    const game = controller.reveal(5)!;
    edits[0]!.reject(new TypeError('Failed to fetch'));
    await edits[0]!.promise.catch(() => undefined);
    expect(controller.contentAt(5)).toEqual({ kind: 'game', game });
  });
});

describe('PetekController removal', () => {
  it('offline: hides the game at once, keeps it out of mystery cells after a reload, though the server still shows it', async () => {
    const local = memoryStore();
    const server = view(3, { 0: 'a', 1: 'b', 2: 'c' });
    const { controller, edits } = await loaded(server, local);
    controller.remove('b');
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'a', 2: 'c' });
    expect(controller.eligibleList().map((game) => game.slug)).not.toContain('b');
    edits[0]!.reject(new TypeError('Failed to fetch'));
    await edits[0]!.promise.catch(() => undefined);
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'a', 2: 'c' });
    expect(JSON.parse(local.data.get('fyx.petek.removed')!)).toEqual(['b']);

    const reloaded = await loaded(server, local);
    expect(reloaded.controller.contentAt(1)).toEqual({ kind: 'game', game: card('b') });
    reloaded.controller.remove('a');
    expect(reloaded.controller.eligibleList().map((game) => game.slug).sort()).toEqual(['d', 'e', 'f']);
  });

  it('adopts the server answer to a removal', async () => {
    const { controller, edits, api } = await loaded();
    controller.remove('a');
    expect(api.putPetek.mock.calls[0]![0]).toEqual({ remove: ['a'] });
    edits[0]!.resolve(view(5, { 3: 'b', 4: 'c' }));
    await edits[0]!.promise;
    expect(slugsBySlot(controller.model)).toEqual({ 3: 'b', 4: 'c' });
    expect([...controller.model.removed]).toEqual(['a']);
  });
});

describe('PetekController overlapping edits', () => {
  const newerWins = [
    ['the newer answer arrives first', [1, 0]],
    ['the older answer arrives first', [0, 1]],
  ] as const;

  it.each(newerWins)('a stale answer never undoes a newer removal: %s', async (_, arrival) => {
    const { controller, edits } = await loaded();
    const revealed = controller.reveal(6)!;
    controller.remove('a');
    // The server saw the reveal first, then the removal.
    const answers = [view(2, { 0: 'a', 1: 'b', 2: 'c', 6: revealed.slug }), view(3, { 1: 'b', 2: 'c', 6: revealed.slug })];
    for (const i of arrival) {
      edits[i]!.resolve(answers[i]!);
      await edits[i]!.promise;
    }
    expect(slugsBySlot(controller.model)).toEqual({ 1: 'b', 2: 'c', 6: revealed.slug });
  });

  it('a late answer to a reveal does not undo a newer reorder', async () => {
    const { controller, edits } = await loaded();
    const revealed = controller.reveal(6)!;
    for (let i = 0; i < 3; i++) controller.recordPlay('c');
    controller.resortNow();
    const reordered = slugsBySlot(controller.model);
    expect(reordered[0]).toBe('c');
    edits[0]!.resolve(view(2, { 0: 'a', 1: 'b', 2: 'c', 6: revealed.slug }));
    await edits[0]!.promise;
    expect(slugsBySlot(controller.model)).toEqual(reordered);
  });
});

describe('PetekController reset', () => {
  it('clears the removed list and adopts the fresh honeycomb ordered by local plays', async () => {
    const local = memoryStore({ 'fyx.petek.removed': '["d","e"]' });
    const { controller, api } = await loaded(view(4, { 0: 'a' }), local);
    controller.recordPlay('c');
    api.resetPetek.mockResolvedValue(view(5, { 0: 'a', 1: 'b', 2: 'c' }));
    const changed = vi.fn();
    controller.on({ changed });
    await controller.reset();
    expect(slugsBySlot(controller.model)).toEqual({ 0: 'c', 1: 'a', 2: 'b' });
    expect(controller.model.removed.size).toBe(0);
    expect(local.data.get('fyx.petek.removed')).toBe('[]');
    expect(controller.eligibleList().map((game) => game.slug).sort()).toEqual(['d', 'e', 'f']);
    expect(changed).toHaveBeenCalledOnce();
  });

  it('restores the removed list when the server reset fails, keeping removals made meanwhile', async () => {
    const local = memoryStore({ 'fyx.petek.removed': '["d"]' });
    const { controller, api, edits } = await loaded(view(4, { 0: 'a', 1: 'b' }), local);
    const reset = deferred<PetekView>();
    api.resetPetek.mockReturnValue(reset.promise);
    const pending = controller.reset();
    expect(local.data.get('fyx.petek.removed')).toBe('[]');
    controller.remove('b');
    reset.reject(new TypeError('Failed to fetch'));
    await expect(pending).rejects.toThrow('Failed to fetch');
    expect([...controller.removed].sort()).toEqual(['b', 'd']);
    expect(JSON.parse(local.data.get('fyx.petek.removed')!).sort()).toEqual(['b', 'd']);
    // Later server answers are read with the restored list, so "d" is still never offered.
    edits[0]!.resolve(view(6, { 0: 'a' }));
    await edits[0]!.promise;
    expect(controller.eligibleList().map((game) => game.slug).sort()).toEqual(['c', 'e', 'f']);
  });
});

describe('slugs named like built-ins', () => {
  it('counts the plays of "constructor" from zero and stores them as numbers', async () => {
    const local = memoryStore();
    const { api } = fakeApi(view(1, { 0: 'constructor' }), pool('constructor'));
    const controller = new PetekController(api, { store: local.store, now: () => 1_000 });
    expect(controller.plays('constructor')).toBe(0);
    controller.recordPlay('constructor');
    controller.recordPlay('constructor');
    expect(controller.plays('constructor')).toBe(2);
    const reread = new PetekController(api, { store: local.store });
    expect(reread.plays('constructor')).toBe(2);
    expect(reread.plays('__proto__')).toBe(0);
  });
});
