import { describe, expect, it } from 'vitest';
import {
  byPlaysThenRecency,
  cellContent,
  eligibleGames,
  emptyStats,
  fnv1a,
  modelFromView,
  pinAt,
  removeFromModel,
  resortModel,
  revealModel,
  seedModel,
  slotOrder,
  type PetekModel,
  type PlayStats,
} from '../../src/petek/model';
import { baseScaleForPlays, starsForPlays } from '../../src/petek/plays';
import { card, pool, view } from './fixtures';

// FNV-1a written out with arbitrary-precision integers, independent of the 32-bit tricks.
function referenceFnv1a(text: string): number {
  let hash = 2166136261n;
  for (const unit of Array.from({ length: text.length }, (_, i) => text.charCodeAt(i))) {
    hash = ((hash ^ BigInt(unit)) * 16777619n) % 2n ** 32n;
  }
  return Number(hash);
}

const modelOf = (cells: Record<number, string>, removed: string[] = [], version = 3): PetekModel =>
  modelFromView(view(version, cells), removed);

const slugsBySlot = (model: PetekModel): Record<number, string> =>
  Object.fromEntries([...model.cells].map(([slot, game]) => [slot, game.slug]));

const stats = (plays: Record<string, number>, last: Record<string, number> = {}): PlayStats => ({ plays, last });

describe('fnv1a', () => {
  it.each([
    ['', 2166136261],
    ['a', 0xe40c292c],
    ['foobar', 0xbf9cf968],
  ])('matches the published vector for %j', (text, expected) => {
    expect(fnv1a(text)).toBe(expected);
  });

  it.each(['k3x9q2m1sky-dash', 'z', 'ğüşİ', '🐝 bee', 'a'.repeat(500), '\u0000\uffff'])(
    'agrees with the reference over UTF-16 code units for %j',
    (text) => {
      expect(fnv1a(text)).toBe(referenceFnv1a(text));
    },
  );
});

describe('modelFromView', () => {
  it('keeps only game cells that carry a game, with the given removed set and the view version', () => {
    const model = modelFromView(
      {
        version: 9,
        cells: [
          { slot: 0, kind: 'game', game: card('a') },
          { slot: 1, kind: 'mystery' },
          { slot: 2, kind: 'game' },
          { slot: 3, kind: 'mystery', game: card('b') },
          { slot: 5, kind: 'game', game: card('c') },
        ],
      },
      ['gone'],
    );
    expect(slugsBySlot(model)).toEqual({ 0: 'a', 5: 'c' });
    expect([...model.removed]).toEqual(['gone']);
    expect(model.version).toBe(9);
    expect(slotOrder(model)).toEqual(['a', 'c']);
  });
});

describe('byPlaysThenRecency', () => {
  it.each([
    ['more plays first', stats({ b: 2, c: 5 }), ['c', 'b', 'a']],
    ['equal plays: latest play first', stats({ a: 1, b: 1, c: 1 }, { a: 10, b: 30, c: 20 }), ['b', 'c', 'a']],
    ['no statistics: incoming order', emptyStats, ['a', 'b', 'c']],
    ['equal in both keys: incoming order', stats({ b: 1, c: 1 }, { b: 5, c: 5 }), ['b', 'c', 'a']],
  ])('%s', (_, playStats, expected) => {
    expect(byPlaysThenRecency(pool('a', 'b', 'c'), playStats).map((game) => game.slug)).toEqual(expected);
  });

  it.each([
    ['unplayed built-in names count as unplayed', stats({ a: 1 }), ['a', 'constructor', 'toString']],
    ['a played built-in name sorts by its own count', stats({ a: 1, toString: 3 }), ['toString', 'a', 'constructor']],
  ])('slugs named like built-ins: %s', (_, playStats, expected) => {
    expect(byPlaysThenRecency(pool('constructor', 'toString', 'a'), playStats).map((game) => game.slug)).toEqual(expected);
  });
});

describe('resortModel and seedModel', () => {
  it('keeps exactly the occupied slots and gives the most played game the lowest one', () => {
    const model = modelOf({ 0: 'a', 2: 'b', 5: 'c' });
    const resorted = resortModel(model, stats({ c: 10, b: 1 }), byPlaysThenRecency);
    expect(slugsBySlot(resorted)).toEqual({ 0: 'c', 2: 'b', 5: 'a' });
    expect(resorted.version).toBe(model.version);
    expect(slugsBySlot(model)).toEqual({ 0: 'a', 2: 'b', 5: 'c' });
  });

  it('seeds the first games of the sorter order into slots 0 upwards', () => {
    const seeded = seedModel(pool('a', 'b', 'c', 'd'), stats({ d: 3 }), 3, byPlaysThenRecency);
    expect(slugsBySlot(seeded)).toEqual({ 0: 'd', 1: 'a', 2: 'b' });
    expect(seeded.removed.size).toBe(0);
    expect(seeded.version).toBe(0);
  });
});

describe('mystery candidates', () => {
  const catalogue = pool('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j');

  it('offers the games that occupy no cell and were not removed, ordered by the seeded hash', () => {
    const model = modelOf({ 0: 'a', 1: 'b' }, ['c']);
    const eligible = eligibleGames(model, catalogue, 'seed1').map((game) => game.slug);
    const expected = ['d', 'e', 'f', 'g', 'h', 'i', 'j'].sort(
      (x, y) => referenceFnv1a(`seed1${x}`) - referenceFnv1a(`seed1${y}`),
    );
    expect(eligible).toEqual(expected);
  });

  it('differs between two seeds for the same slot and is stable for one seed', () => {
    const model = modelOf({ 0: 'a' });
    const candidate = (seed: string) => cellContent(model, 4, catalogue, seed);
    expect(candidate('k3x9q2m1')).not.toEqual(candidate('p0w7z5aa'));
    expect(candidate('k3x9q2m1')).toEqual(candidate('k3x9q2m1'));
  });

  it('gives slots 7, 10 and 13 the same candidate when three games are eligible', () => {
    const model = modelOf({ 0: 'a', 1: 'b' });
    const three = pool('a', 'b', 'x', 'y', 'z');
    const eligible = eligibleGames(model, three, 'seed1');
    expect(eligible).toHaveLength(3);
    const at = (slot: number) => cellContent(model, slot, three, 'seed1', eligible);
    expect(at(7)).toEqual({ kind: 'mystery', candidate: eligible[1] });
    expect(at(10)).toEqual(at(7));
    expect(at(13)).toEqual(at(7));
    expect(at(8)).not.toEqual(at(7));
  });

  it('shows the game of an occupied cell and a null candidate when nothing is left', () => {
    const model = modelOf({ 0: 'a' });
    expect(cellContent(model, 0, pool('a'), 's')).toEqual({ kind: 'game', game: card('a') });
    expect(cellContent(model, 1, pool('a'), 's')).toEqual({ kind: 'mystery', candidate: null });
  });
});

describe('revealModel', () => {
  it('places the candidate at the slot and counts a local change', () => {
    const model = modelOf({ 0: 'a' }, [], 4);
    const { candidate } = cellContent(model, 6, pool('a', 'b', 'c'), 's') as { candidate: unknown };
    const result = revealModel(model, 6, pool('a', 'b', 'c'), 's');
    expect(result?.game).toEqual(candidate);
    expect(slugsBySlot(result!.model)).toEqual({ 0: 'a', 6: result!.game.slug });
    expect(result!.model.version).toBe(5);
  });

  it.each([
    ['the slot is occupied', modelOf({ 0: 'a' }), 0, pool('a', 'b')],
    ['every game is placed', modelOf({ 0: 'a' }), 1, pool('a')],
    ['the rest is removed', modelOf({ 0: 'a' }, ['b']), 1, pool('a', 'b')],
  ])('yields nothing when %s', (_, model, slot, games) => {
    expect(revealModel(model, slot, games, 's')).toBeNull();
  });
});

describe('removeFromModel', () => {
  it('drops every cell of the game, remembers it as removed and counts a local change', () => {
    const model = modelOf({ 0: 'a', 1: 'b', 4: 'a' }, [], 2);
    const next = removeFromModel(model, 'a');
    expect(slugsBySlot(next)).toEqual({ 1: 'b' });
    expect([...next.removed]).toEqual(['a']);
    expect(next.version).toBe(3);
    expect(eligibleGames(next, pool('a', 'b', 'c'), 's').map((game) => game.slug)).toEqual(['c']);
  });
});

describe('pinAt', () => {
  it.each([
    ['the server moved the game: it stays where it appeared', { 1: 'g', 2: 'b' }, { 2: 'b', 4: 'g' }],
    ['the server left it out: it stays where it appeared', { 2: 'b' }, { 2: 'b', 4: 'g' }],
    ['the server agrees', { 2: 'b', 4: 'g' }, { 2: 'b', 4: 'g' }],
    ['the server put another game there: its placement stands', { 1: 'g', 4: 'other' }, { 1: 'g', 4: 'other' }],
  ])('%s', (_, server, expected) => {
    expect(slugsBySlot(pinAt(modelOf(server), card('g'), 4))).toEqual(expected);
  });
});

describe('play-count rules', () => {
  it.each([
    [0, 0],
    [1, 1],
    [9, 1],
    [10, 2],
    [99, 2],
    [100, 3],
  ])('%d plays give %d stars', (plays, stars) => {
    expect(starsForPlays(plays)).toBe(stars);
  });

  it.each([
    [0, 0.88],
    [-3, 0.88],
    [50, 0.98],
    [500, 0.98],
  ])('%d plays give the tile scale %d', (plays, scale) => {
    expect(baseScaleForPlays(plays)).toBeCloseTo(scale, 12);
  });

  it('grows between the ends', () => {
    expect(baseScaleForPlays(5)).toBeGreaterThan(0.88);
    expect(baseScaleForPlays(5)).toBeLessThan(baseScaleForPlays(20));
    expect(baseScaleForPlays(20)).toBeLessThan(0.98);
  });
});
