// Gameplay clips: the feed, a player's clips, likes and the user's own uploads.
import type { ClipView } from '../contract';
import { sampleCatalog } from '../petek/catalog';
import { ageGate, commit, nextId, notFound } from './commit';
import type { MockContext } from './context';
import { iFollow, myCard, userCardOf } from './people';
import { catalogCards } from './petek';
import { samplePlayers, type AccountState } from './state';
import type { OperationGroup } from './types';
import { newUpload, UPLOAD_TTL_MS, uploadUrl } from './uploads';

const HOUR = 3_600_000;
const PART_BYTES = 8_000_000;

const coverOf = (slug: string): string | null | undefined => sampleCatalog.find(({ card }) => card.slug === slug)?.coverUrl;

function sampleClips(now: number): ClipView[] {
  return catalogCards()
    .slice(0, 6)
    .map((game, i) => {
      const author = samplePlayers[i % samplePlayers.length]!;
      return {
        id: `clip${i + 1}`,
        status: 'public',
        user: userCardOf(author),
        game,
        title: `${author.displayName} on ${game.title}`,
        mediaUrl: null,
        posterUrl: coverOf(game.slug) ?? game.iconUrl,
        durationS: 12 + i,
        likes: 20 * (i + 1),
        liked: false,
        at: now - i * HOUR,
      };
    });
}

/** The clip list, built from the catalogue the first time anyone looks. */
export function clipList(ctx: MockContext): ClipView[] {
  if (ctx.state.clips.length === 0) {
    commit(ctx, (state) => {
      state.clips = sampleClips(ctx.now());
    });
  }
  return ctx.state.clips;
}

export function clipView(state: AccountState, clip: ClipView): ClipView {
  const liked = state.liked.includes(clip.id);
  return { ...clip, liked, likes: clip.likes + (liked ? 1 : 0) };
}

type ClipOperation = 'feed' | 'clip' | 'userClips' | 'likeClip' | 'clipCreate' | 'clipComplete' | 'deleteClip';

export function clipOperations(ctx: MockContext): OperationGroup<ClipOperation> {
  const pageOf = (keep: (clip: ClipView) => boolean) => ({
    items: clipList(ctx).filter(keep).map((clip) => clipView(ctx.state, clip)),
    next: null,
  });
  const find = (id: string): ClipView => {
    const clip = clipList(ctx).find((candidate) => candidate.id === id);
    if (!clip) throw notFound('no such clip');
    return clip;
  };
  return {
    feed: async ({ following } = {}) =>
      pageOf(
        ({ user }) => !ctx.state.blocked.includes(user.handle) && (!following || iFollow(ctx.state, user.handle)),
      ),
    clip: async (id) => clipView(ctx.state, find(id)),
    userClips: async (handle) => pageOf(({ user }) => user.handle === handle),
    likeClip: async (id, liked) => {
      find(id);
      commit(ctx, (state) => {
        state.liked = state.liked.filter((likedId) => likedId !== id);
        if (liked) state.liked.push(id);
      });
      const { likes } = clipView(ctx.state, find(id));
      return { liked, likes };
    },
    clipCreate: async (body) => {
      ageGate(ctx);
      const clips = clipList(ctx);
      const now = ctx.now();
      // The counter is stored with the ids it handed out, so they stay unique across reloads.
      const { clipId, uploadId } = commit(ctx, (state) => ({
        clipId: nextId(state, 'clip', (id) => clips.some((clip) => clip.id === id)),
        uploadId: newUpload(state, 'clip', body.bytes),
      }));
      // Like the server, the clip exists from here on, "uploading" until its parts are completed.
      const game = catalogCards().find(({ slug }) => slug === body.gameSlug) ?? catalogCards()[0]!;
      const clip: ClipView = {
        id: clipId,
        status: 'uploading',
        user: myCard(ctx.state),
        game,
        mediaUrl: null,
        posterUrl: game.iconUrl,
        durationS: body.durationS,
        likes: 0,
        liked: false,
        at: now,
      };
      commit(ctx, (state) => {
        state.clips = [clip, ...state.clips];
      });
      const count = Math.max(1, Math.ceil(body.bytes / PART_BYTES));
      return {
        clipId,
        uploadId,
        partSize: PART_BYTES,
        parts: Array.from({ length: count }, (_, i) => ({ n: i + 1, url: `${uploadUrl(uploadId)}/${i + 1}` })),
        expiresAt: now + UPLOAD_TTL_MS,
      };
    },
    clipComplete: async (id, _uploadId, _parts, title) => {
      // A clip made before clips were kept from their creation completes as a new one.
      const created = clipList(ctx).find((candidate) => candidate.id === id) ?? {
        id,
        user: myCard(ctx.state),
        game: catalogCards()[0]!,
        mediaUrl: null,
        posterUrl: catalogCards()[0]!.iconUrl,
        durationS: 10,
        likes: 0,
        liked: false,
        at: ctx.now(),
      };
      const clip: ClipView = { ...created, status: 'in_review', ...(title === undefined ? {} : { title }) };
      commit(ctx, (state) => {
        state.clips = [clip, ...state.clips.filter((other) => other.id !== id)];
      });
      return clip;
    },
    deleteClip: async (id) => {
      commit(ctx, (state) => {
        state.clips = state.clips.filter((clip) => clip.id !== id);
      });
    },
  };
}
