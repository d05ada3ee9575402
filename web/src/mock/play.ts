// The game runtime offline: launching the sample games, play sessions, cloud
// saves and leaderboards.
import { ApiError, GameNotFound, GameNotPlayable } from '../api/errors';
import type { LaunchInfo } from '../api/launch';
import type { LeaderboardEntry, SaveRecord } from '../contract';
import { sampleCatalog, type SampleGame } from '../petek/catalog';
import type { MockContext } from './context';
import { packLocation, type PackSite } from './packs';
import { boardKey, saveKey } from './storage';
import type { OperationGroup } from './types';

/** What the simulated launch adds for the loading screen. */
export type SimulatedLaunch = LaunchInfo & { sizeMb: number; coverUrl: string | null; achievements: number };

// A game made in the simulated make pipeline has no pack of its own; it plays the sample that has one.
const MADE_PREFIX = 'made-';

const findGame = (slug: string): SampleGame | undefined =>
  slug.startsWith(MADE_PREFIX)
    ? sampleCatalog.find((game) => game.pack !== undefined)
    : sampleCatalog.find((game) => game.card.slug === slug);

function launch(slug: string, game: SampleGame, site: PackSite): SimulatedLaunch {
  const location = packLocation(site, game.pack ?? game.card.slug);
  // A made game runs on a sample's pack; the pack is told which game it runs as, so its
  // handshake names the launched slug (the bridge refuses any other).
  const packUrl =
    slug === game.card.slug ? location.packUrl : `${location.packUrl}?fyx-game=${encodeURIComponent(slug)}`;
  const { gameOrigin } = location;
  return {
    slug,
    title: game.card.title,
    kind: game.card.kind,
    orientation: game.orientation,
    iconUrl: game.card.iconUrl,
    packUrl,
    gameOrigin,
    build: '1',
    sdk: true,
    // Saves and leaderboards are simulated too, so games may use them.
    caps: { storage: 1, skor: 1, analytics: 1, haptics: 1, 'save.cloud': 1, leaderboards: 1 },
    playerId: `p_${slug}_mock`,
    sizeMb: 1,
    coverUrl: game.coverUrl,
    achievements: 12,
  };
}

function readSave(ctx: MockContext, slug: string, slot: string): SaveRecord | null {
  const stored = ctx.storage.readJson(saveKey(slug, slot));
  return typeof stored === 'object' && stored !== null ? (stored as SaveRecord) : null;
}

function readBest(ctx: MockContext, slug: string, board: string): { score: number; display: string } | null {
  const display = ctx.storage.read(boardKey(slug, board));
  const score = display === null || display.trim() === '' ? NaN : Number(display);
  return Number.isFinite(score) ? { score, display: display! } : null;
}

type PlayOperation =
  | 'gameLaunch' | 'playStart' | 'playHeartbeat' | 'playEnd' | 'saveLoad' | 'saveWrite' | 'boardSubmit' | 'boardTop';

export function playOperations(ctx: MockContext): OperationGroup<PlayOperation> {
  let sessions = 0;
  return {
    async gameLaunch(slug: string): Promise<SimulatedLaunch> {
      const game = findGame(slug);
      if (!game) throw new GameNotFound(slug);
      const site = await ctx.packSite();
      if (site === null || (game.pack === undefined && !ctx.fixture)) throw new GameNotPlayable(slug);
      return launch(slug, game, site);
    },
    playStart: async () => ({ playSessionId: `ps_${++sessions}`, beatEveryS: 10 }),
    playHeartbeat: async () => undefined,
    playEnd: async () => undefined,
    saveLoad: async (slug, slot) => readSave(ctx, slug, slot),
    async saveWrite(slug, slot, payload) {
      const rev = readSave(ctx, slug, slot)?.rev ?? 0;
      // A write based on an older revision would silently drop the newer save.
      if (payload.baseRev !== undefined && payload.baseRev !== rev)
        throw new ApiError('REV_CONFLICT', 'the save changed since it was read', 409);
      const record: SaveRecord = {
        slot,
        rev: rev + 1,
        data: payload.data,
        encoding: payload.encoding,
        meta: payload.meta ?? {},
        updatedAt: Date.now(),
      };
      if (!ctx.storage.writeDurably(saveKey(slug, slot), JSON.stringify(record)))
        throw new ApiError('INTERNAL', 'the save could not be stored', 500);
      return { rev: record.rev };
    },
    async boardSubmit(slug, board, score) {
      const best = score > (readBest(ctx, slug, board)?.score ?? -Infinity);
      if (best) ctx.storage.write(boardKey(slug, board), String(score));
      return { accepted: true, rank: 1, best };
    },
    async boardTop(slug, board): Promise<LeaderboardEntry[]> {
      const best = readBest(ctx, slug, board);
      return best ? [{ rank: 1, ...best, player: { name: 'You', heroId: 'knight', isMe: true } }] : [];
    },
  };
}
