// The simulated honeycomb: a list of {slot, slug} kept in storage, answered as
// the service's view with the sample catalogue's cards.
import { z, type GameCard, type PetekEditReq, type PetekView } from '../contract';
import { sampleCatalog } from '../petek/catalog';
import type { PlacementHint } from '../petek/controller';
import { byPlaysThenRecency, emptyStats, seedModel } from '../petek/model';
import type { MockContext } from './context';
import { PETEK_KEY } from './storage';
import type { OperationGroup } from './types';

const storedPetek = z.object({
  cells: z.array(z.object({ slot: z.int().nonnegative(), slug: z.string() })),
  removed: z.array(z.string()),
  version: z.int().nonnegative(),
});
type StoredPetek = z.infer<typeof storedPetek>;
type Cell = StoredPetek['cells'][number];

/** The catalogue's cards, most popular first. */
export const catalogCards = (): GameCard[] =>
  [...sampleCatalog].sort((a, b) => b.popularity - a.popularity).map(({ card }) => ({ ...card }));

const cardOf = (slug: string): GameCard | undefined => sampleCatalog.find(({ card }) => card.slug === slug)?.card;

// The design fixtures leave slot 2 empty, so the designers see a gap to fill.
const FIXTURE_SLOTS = [0, 1, 3, 4, 5, 6];
const SEED_COUNT = 7;

function seed(fixture: boolean, version: number): StoredPetek {
  const cards = catalogCards();
  const cells: Cell[] = fixture
    ? FIXTURE_SLOTS.map((slot, i) => ({ slot, slug: cards[i]!.slug }))
    : [...seedModel(cards, emptyStats, SEED_COUNT, byPlaysThenRecency).cells].map(([slot, game]) => ({
        slot,
        slug: game.slug,
      }));
  return { cells, removed: [], version };
}

/** Cells of slugs outside the catalogue stay stored but are not shown. */
const viewOf = ({ version, cells }: StoredPetek): PetekView => ({
  version,
  cells: cells.flatMap(({ slot, slug }) => {
    const game = cardOf(slug);
    return game ? [{ slot, kind: 'game' as const, game: { ...game } }] : [];
  }),
});

/** Lowest free slot from `start` upwards. */
function freeSlot(taken: ReadonlySet<number>, start: number): number {
  let slot = start;
  while (taken.has(slot)) slot++;
  return slot;
}

function edited(model: StoredPetek, edit: PetekEditReq, hint?: PlacementHint): StoredPetek {
  const remove = new Set(edit.remove ?? []);
  let cells = model.cells.filter(({ slug }) => !remove.has(slug));
  const removed = [...new Set([...model.removed, ...remove])];
  const taken = new Set(cells.map(({ slot }) => slot));
  for (const slug of edit.pin ?? []) {
    if (cells.some((cell) => cell.slug === slug)) continue;
    const hinted = hint?.slug === slug && !taken.has(hint.slot);
    const slot = freeSlot(taken, hinted ? hint.slot : 0);
    cells.push({ slot, slug });
    taken.add(slot);
  }
  if (edit.order) {
    const slots = cells.map(({ slot }) => slot).sort((a, b) => a - b);
    const placed = new Set(cells.map(({ slug }) => slug));
    const ordered = [...new Set(edit.order)].filter((slug) => placed.has(slug));
    cells = ordered.slice(0, slots.length).map((slug, i) => ({ slot: slots[i]!, slug }));
  }
  return { cells: cells.sort((a, b) => a.slot - b.slot), removed, version: model.version + 1 };
}

export function petekOperations(ctx: MockContext): OperationGroup<'games' | 'petek' | 'putPetek' | 'resetPetek'> {
  const load = (): StoredPetek => {
    const parsed = storedPetek.safeParse(ctx.storage.readJson(PETEK_KEY));
    return parsed.success ? parsed.data : seed(ctx.fixture, 1);
  };
  const store = (model: StoredPetek): PetekView => {
    ctx.storage.write(PETEK_KEY, JSON.stringify(model));
    return viewOf(model);
  };
  return {
    games: async () => catalogCards(),
    petek: async () => store(load()),
    putPetek: async (edit, hint) => store(edited(load(), edit, hint)),
    resetPetek: async () => store(seed(ctx.fixture, load().version + 1)),
  };
}
