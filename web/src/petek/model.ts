// The local model of the player's honeycomb: pure functions over an immutable value. Slot 0
// is the centre cell; the server's view is adopted as it comes, reordered by the device's
// own play counts, and mystery cells offer the games that occupy no cell yet.
import type { GameCard, PetekView } from '../contract';

export interface PetekModel {
  /** Occupied cells by slot. */
  readonly cells: ReadonlyMap<number, GameCard>;
  /** Games the player removed; mystery cells never offer them again. */
  readonly removed: ReadonlySet<string>;
  /** The server's version at the last adoption, plus one per local change since. */
  readonly version: number;
}

/** Plays started on this device and the time of the last one, by slug. */
export interface PlayStats {
  readonly plays: Readonly<Record<string, number>>;
  readonly last: Readonly<Record<string, number>>;
}

/** Orders games for the occupied slots, the first going to the lowest slot. */
export type Sorter = (games: readonly GameCard[], stats: PlayStats) => GameCard[];

export type CellContent = { kind: 'game'; game: GameCard } | { kind: 'mystery'; candidate: GameCard | null };

export const emptyModel: PetekModel = { cells: new Map(), removed: new Set(), version: 0 };

export const emptyStats: PlayStats = { plays: {}, last: {} };

/** FNV-1a, 32 bits, over the UTF-16 code units of `text`, as an unsigned number. */
export function fnv1a(text: string): number {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16777619);
  }
  return hash >>> 0;
}

export function modelFromView(view: PetekView, removedSlugs: Iterable<string> = []): PetekModel {
  const cells = new Map<number, GameCard>();
  for (const cell of view.cells) {
    if (cell.kind === 'game' && cell.game) cells.set(cell.slot, cell.game);
  }
  return { cells, removed: new Set(removedSlugs), version: view.version };
}

function occupiedSlots(model: PetekModel): number[] {
  return [...model.cells.keys()].sort((a, b) => a - b);
}

export function slotOrder(model: PetekModel): string[] {
  return occupiedSlots(model).map((slot) => model.cells.get(slot)!.slug);
}

/**
 * The number a table of the statistics holds for `slug`, 0 when none. Slugs come from the server
 * and the table from storage: only the table's own entries count, so a slug such as "constructor"
 * never reads a built-in.
 */
export function statFor(table: Readonly<Record<string, number>>, slug: string): number {
  return Object.hasOwn(table, slug) ? (table[slug] ?? 0) : 0;
}

/** Most local plays first, then the most recent play; ties keep their incoming order. */
export const byPlaysThenRecency: Sorter = (games, stats) =>
  [...games].sort(
    (a, b) =>
      statFor(stats.plays, b.slug) - statFor(stats.plays, a.slug) || statFor(stats.last, b.slug) - statFor(stats.last, a.slug),
  );

/** The same occupied slots, with the games reassigned to them in sorter order. */
export function resortModel(model: PetekModel, stats: PlayStats, sorter: Sorter): PetekModel {
  const slots = occupiedSlots(model);
  const games = sorter(
    slots.map((slot) => model.cells.get(slot)!),
    stats,
  );
  return { ...model, cells: new Map(slots.map((slot, i) => [slot, games[i]!])) };
}

/** A fresh honeycomb: the first `count` games of the sorter order in slots 0 to count - 1. */
export function seedModel(games: readonly GameCard[], stats: PlayStats, count: number, sorter: Sorter): PetekModel {
  const chosen = sorter(games, stats).slice(0, Math.max(0, count));
  return { cells: new Map(chosen.map((game, slot) => [slot, game])), removed: new Set(), version: 0 };
}

/**
 * The games a mystery cell may offer, in an order fixed by the install's seed: hashing the
 * seed with the slug keeps the order stable on one device and different between devices.
 */
export function eligibleGames(model: PetekModel, pool: readonly GameCard[], seed: string): GameCard[] {
  const placed = new Set([...model.cells.values()].map((game) => game.slug));
  return pool
    .filter((game) => !placed.has(game.slug) && !model.removed.has(game.slug))
    .map((game) => ({ game, hash: fnv1a(seed + game.slug) }))
    .sort((a, b) => a.hash - b.hash || a.game.slug.localeCompare(b.game.slug))
    .map(({ game }) => game);
}

export function cellContent(
  model: PetekModel,
  slot: number,
  pool: readonly GameCard[],
  seed: string,
  eligible: readonly GameCard[] = eligibleGames(model, pool, seed),
): CellContent {
  const game = model.cells.get(slot);
  if (game) return { kind: 'game', game };
  return { kind: 'mystery', candidate: eligible.length ? eligible[slot % eligible.length]! : null };
}

/** Places the mystery cell's candidate at the slot; null when the slot is taken or nothing is left. */
export function revealModel(
  model: PetekModel,
  slot: number,
  pool: readonly GameCard[],
  seed: string,
  eligible?: readonly GameCard[],
): { model: PetekModel; game: GameCard } | null {
  const content = cellContent(model, slot, pool, seed, eligible);
  if (content.kind !== 'mystery' || !content.candidate) return null;
  const game = content.candidate;
  const cells = new Map(model.cells).set(slot, game);
  return { model: { ...model, cells, version: model.version + 1 }, game };
}

function withoutSlug(cells: ReadonlyMap<number, GameCard>, slug: string): Map<number, GameCard> {
  return new Map([...cells].filter(([, game]) => game.slug !== slug));
}

export function removeFromModel(model: PetekModel, slug: string): PetekModel {
  return {
    cells: withoutSlug(model.cells, slug),
    removed: new Set(model.removed).add(slug),
    version: model.version + 1,
  };
}

/** Keeps `game` at `slot` (dropping its other cells) unless another game holds that slot. */
export function pinAt(model: PetekModel, game: GameCard, slot: number): PetekModel {
  const current = model.cells.get(slot);
  if (current && current.slug !== game.slug) return model;
  return { ...model, cells: withoutSlug(model.cells, game.slug).set(slot, game) };
}
