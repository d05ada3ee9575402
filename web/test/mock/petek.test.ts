import { describe, expect, test } from 'vitest';
import { sampleCatalog } from '../../src/petek/catalog';
import type { PetekView } from '../../src/contract';
import { memoryMem, simulated } from './harness';

const byPopularity = [...sampleCatalog].sort((a, b) => b.popularity - a.popularity).map(({ card }) => card.slug);
const slots = (view: PetekView) => Object.fromEntries(view.cells.map((cell) => [cell.slot, cell.game?.slug]));
const stored = (mem: ReturnType<typeof memoryMem>) => JSON.parse(mem.data.get('fyx.mock.petek')!) as {
  cells: { slot: number; slug: string }[];
  removed: string[];
  version: number;
};

describe('seed', () => {
  test('a fresh start shows the seven most popular games in slots 0 to 6', async () => {
    const view = await simulated().api.petek();
    expect(view.version).toBe(1);
    expect(slots(view)).toEqual(Object.fromEntries(byPopularity.slice(0, 7).map((slug, slot) => [slot, slug])));
    expect(view.cells.every((cell) => cell.kind === 'game')).toBe(true);
  });

  test('the design fixtures leave slot 2 empty', async () => {
    const view = await simulated({ fixture: true }).api.petek();
    expect(view.cells.map((cell) => cell.slot)).toEqual([0, 1, 3, 4, 5, 6]);
  });

  test('the games list is the catalogue by popularity', async () => {
    expect((await simulated().api.games()).map((game) => game.slug)).toEqual(byPopularity);
  });

  test.each(['{not json', '', '{"cells":"x"}'])('an unreadable stored honeycomb %j is seeded again', async (text) => {
    const { api } = simulated({}, memoryMem({ 'fyx.mock.petek': text }));
    expect((await api.petek()).cells).toHaveLength(7);
  });

  test('cells of games outside the catalogue stay stored but are not shown', async () => {
    const model = { cells: [{ slot: 0, slug: 'gone-game' }, { slot: 1, slug: 'sky-dash' }], removed: [], version: 4 };
    const { api, mem } = simulated({}, memoryMem({ 'fyx.mock.petek': JSON.stringify(model) }));
    expect(slots(await api.petek())).toEqual({ 1: 'sky-dash' });
    expect(stored(mem).cells).toContainEqual({ slot: 0, slug: 'gone-game' });
  });
});

describe('edits', () => {
  const [first, second, third] = byPopularity;
  const outside = byPopularity[8]!;

  test.each<[string, () => Parameters<ReturnType<typeof simulated>['api']['putPetek']>, number]>([
    ['a free hinted slot is taken as hinted', () => [{ pin: [outside] }, { slug: outside, slot: 12 }], 12],
    ['a taken hinted slot gives the lowest free slot', () => [{ pin: [outside] }, { slug: outside, slot: 3 }], 7],
    ['a hint for another game is ignored', () => [{ pin: [outside] }, { slug: first!, slot: 12 }], 7],
    [
      'a removed game frees its slot for the pin',
      () => [{ remove: [third!], pin: [outside] }, { slug: outside, slot: 4 }],
      2,
    ],
  ])('pin: %s', async (_, edit, slot) => {
    const { api } = simulated();
    await api.petek();
    const view = await api.putPetek(...edit());
    expect(slots(view)[slot]).toBe(outside);
    expect(view.version).toBe(2);
  });

  test('pinning a game that already has a cell changes nothing but the version', async () => {
    const { api } = simulated();
    const before = await api.petek();
    const after = await api.putPetek({ pin: [second!] });
    expect(slots(after)).toEqual(slots(before));
    expect(after.version).toBe(before.version + 1);
  });

  test('an order of some placed games keeps only those, from the lowest slot up', async () => {
    const { api } = simulated();
    await api.petek();
    const view = await api.putPetek({ order: [third!, 'not-placed', first!, third!] });
    expect(slots(view)).toEqual({ 0: third, 1: first });
  });

  test('removal drops the cell and remembers the game; pinning it again keeps it remembered', async () => {
    const { api, mem } = simulated();
    await api.putPetek({ remove: [second!] });
    const view = await api.putPetek({ remove: [second!], pin: [second!] });
    expect(slots(view)[1]).toBe(second);
    expect(stored(mem).removed).toEqual([second]);
  });

  test('resetPetek seeds again one version up and forgets removed games', async () => {
    const { api, mem } = simulated();
    await api.putPetek({ remove: [first!, second!] });
    await api.putPetek({ order: [third!] });
    const view = await api.resetPetek();
    expect(view.version).toBe(4);
    expect(view.cells).toHaveLength(7);
    expect(stored(mem).removed).toEqual([]);
  });
});
