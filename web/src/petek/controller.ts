// The one owner of the player's honeycomb in the page: holds the model, answers what each cell
// shows, and sends the player's edits to the server optimistically.
import { Emitter } from '../base/emitter';
import { DisposableStore, type Disposable } from '../base/lifecycle';
import { safeStorage, type KeyStore } from '../base/storage';
import type { GameCard, PetekEditReq, PetekView } from '../contract';
import { readRemoved, readSeed, readStats, writeRemoved, writeStats } from './local';
import {
  byPlaysThenRecency,
  cellContent,
  eligibleGames,
  emptyModel,
  modelFromView,
  pinAt,
  removeFromModel,
  resortModel,
  revealModel,
  slotOrder,
  statFor,
  type CellContent,
  type PetekModel,
  type PlayStats,
  type Sorter,
} from './model';

/** Where the player saw a revealed game appear; the HTTP client does not send it. */
export interface PlacementHint {
  slug: string;
  slot: number;
}

/** The Platform API operations the honeycomb uses. */
export interface PetekApi {
  petek(): Promise<PetekView>;
  games(): Promise<GameCard[]>;
  putPetek(edit: PetekEditReq, hint?: PlacementHint): Promise<PetekView>;
  resetPetek(): Promise<PetekView>;
}

export interface PetekListener {
  changed?(): void;
  revealed?(game: GameCard, slot: number): void;
}

export interface PetekControllerOptions {
  store?: KeyStore;
  now?: () => number;
  random?: () => number;
}

const ignore = (): void => undefined;

export class PetekController {
  readonly api: PetekApi;
  model: PetekModel = emptyModel;
  pool: GameCard[] = [];
  stats: PlayStats;
  readonly seed: string;
  readonly sorter: Sorter = byPlaysThenRecency;
  eligibleCache: { version: number; list: GameCard[] } | null = null;
  private readonly changes = new Emitter<void>();
  private readonly reveals = new Emitter<{ game: GameCard; slot: number }>();
  readonly removed: Set<string>;
  private readonly store: KeyStore;
  private readonly now: () => number;
  // Counts the edits sent; an answer is adopted only while its edit is still the latest, so a
  // slow answer to an older edit cannot undo a newer one.
  private sentEdits = 0;

  constructor(api: PetekApi, { store = safeStorage, now = Date.now, random = Math.random }: PetekControllerOptions = {}) {
    this.api = api;
    this.store = store;
    this.now = now;
    this.seed = readSeed(store, random);
    this.removed = new Set(readRemoved(store));
    this.stats = readStats(store);
  }

  on({ changed, revealed }: PetekListener): Disposable {
    const subscription = new DisposableStore();
    if (changed) subscription.add(this.changes.event(() => changed()));
    if (revealed) subscription.add(this.reveals.event(({ game, slot }) => revealed(game, slot)));
    return subscription;
  }

  /** Subscriptions still held (for tests that check nothing is left alive). */
  get listenerCount(): number {
    return this.changes.listenerCount + this.reveals.listenerCount;
  }

  /** Reads the honeycomb and the catalogue; a failure of either propagates. */
  async load(): Promise<void> {
    const [view, games] = await Promise.all([this.api.petek(), this.api.games()]);
    this.pool = games;
    this.model = resortModel(this.fromView(view), this.stats, this.sorter);
    this.notify();
  }

  /** Moves the most played games towards the centre; tells the server only when the order changed. */
  resortNow(): void {
    const next = resortModel(this.model, this.stats, this.sorter);
    const order = slotOrder(next);
    const before = slotOrder(this.model);
    this.model = next;
    if (order.length === before.length && order.every((slug, i) => slug === before[i])) return;
    this.notify();
    this.sentEdits++;
    this.api.putPetek({ order }).catch(ignore);
  }

  plays(slug: string): number {
    return statFor(this.stats.plays, slug);
  }

  recordPlay(slug: string): void {
    this.stats = {
      plays: { ...this.stats.plays, [slug]: this.plays(slug) + 1 },
      last: { ...this.stats.last, [slug]: this.now() },
    };
    writeStats(this.store, this.stats);
  }

  eligibleList(): GameCard[] {
    const { version } = this.model;
    if (this.eligibleCache?.version !== version) {
      this.eligibleCache = { version, list: eligibleGames(this.model, this.pool, this.seed) };
    }
    return this.eligibleCache.list;
  }

  contentAt(slot: number): CellContent {
    return cellContent(this.model, slot, this.pool, this.seed, this.eligibleList());
  }

  /** Reveals the mystery cell at once and returns its game, or null when there is nothing to reveal. */
  reveal(slot: number): GameCard | null {
    const result = revealModel(this.model, slot, this.pool, this.seed, this.eligibleList());
    if (!result) return null;
    const { game } = result;
    this.model = result.model;
    this.notify();
    this.reveals.fire({ game, slot });
    // The game stays where the player saw it appear, unless the server put another game there.
    this.send({ pin: [game.slug] }, { slug: game.slug, slot }, (view) => pinAt(this.fromView(view), game, slot));
    return game;
  }

  remove(slug: string): void {
    this.removed.add(slug);
    writeRemoved(this.store, this.removed);
    this.model = removeFromModel(this.model, slug);
    this.notify();
    this.send({ remove: [slug] }, undefined, (view) => this.fromView(view));
  }

  /** Asks the server for a fresh honeycomb; a failure propagates and keeps the removed games out. */
  async reset(): Promise<void> {
    const previous = [...this.removed];
    this.removed.clear();
    writeRemoved(this.store, this.removed);
    const edit = ++this.sentEdits;
    let view: PetekView;
    try {
      view = await this.api.resetPetek();
    } catch (error) {
      // Games removed while the reset was under way stay removed too.
      for (const slug of previous) this.removed.add(slug);
      writeRemoved(this.store, this.removed);
      throw error;
    }
    if (edit !== this.sentEdits) return;
    this.model = resortModel(this.fromView(view), this.stats, this.sorter);
    this.notify();
  }

  private fromView(view: PetekView): PetekModel {
    return modelFromView(view, this.removed);
  }

  /** Sends an edit; its answer replaces the model unless a later edit was sent meanwhile. Failures leave the local model. */
  private send(edit: PetekEditReq, hint: PlacementHint | undefined, adopt: (view: PetekView) => PetekModel): void {
    const sent = ++this.sentEdits;
    this.api.putPetek(edit, hint).then((view) => {
      if (sent !== this.sentEdits) return;
      this.model = adopt(view);
      this.notify();
    }, ignore);
  }

  private notify(): void {
    this.eligibleCache = null;
    this.changes.fire();
  }
}
