// Other players: profiles, follows and blocks.
import type { FollowState, Profile, UserList } from '../contract';
import { meRecord } from './account';
import { commit, notFound } from './commit';
import type { MockContext } from './context';
import { iFollow, samplePlayer, userCardOf } from './people';
import { catalogCards } from './petek';
import { samplePlayers, type AccountState, type SamplePlayer } from './state';
import type { OperationGroup } from './types';

const DAY = 86_400_000;

const listOf = (players: readonly SamplePlayer[]): UserList => ({ items: players.map(userCardOf), next: null });

function ownProfile(state: AccountState, now: number): Profile {
  const me = meRecord(state, now);
  return {
    handle: me.handle,
    displayName: me.displayName,
    heroId: me.heroId,
    kunye: me.kunye,
    followers: 3,
    following: samplePlayers.filter((player) => iFollow(state, player.handle)).length,
    games: state.games.map(({ slug, title, iconUrl, category, kind }) => ({
      slug,
      title: title.en ?? slug,
      iconUrl,
      category,
      kind,
      verified: false,
    })),
    skor: 120,
  };
}

function playerProfile(state: AccountState, player: SamplePlayer, now: number): Profile {
  const cards = catalogCards();
  const following = iFollow(state, player.handle);
  return {
    ...userCardOf(player),
    kunye: {
      title: player.title,
      badges: ['Verified player'],
      since: now - 90 * DAY,
      favGames: cards.slice(0, 2).map((card) => card.slug),
    },
    // The sample counts already hold the user when they followed from the start.
    followers: player.followers + (following && !player.iFollow ? 1 : 0),
    following: player.following,
    isFollowing: following,
    followsYou: player.followsMe,
    games: cards.slice(0, 3),
    skor: player.score,
  };
}

export function profileOf(ctx: MockContext, handle: string): Profile {
  const { state } = ctx;
  if (state.blocked.includes(handle)) throw notFound('no such user');
  if (handle === state.me.handle) return ownProfile(state, ctx.now());
  const player = samplePlayer(handle);
  if (!player) throw notFound('no such user');
  return playerProfile(state, player, ctx.now());
}

export function socialOperations(
  ctx: MockContext,
): OperationGroup<'profile' | 'follow' | 'followers' | 'following' | 'blocks' | 'block'> {
  return {
    profile: async (handle) => profileOf(ctx, handle),
    follow: async (handle, on): Promise<FollowState> => {
      const player = samplePlayer(handle);
      if (!player) throw notFound('no such user');
      commit(ctx, (state) => {
        state.follows[handle] = on;
      });
      return { following: on, followsYou: player.followsMe, mutual: player.followsMe && on };
    },
    followers: async () => listOf(samplePlayers.filter((player) => player.followsMe)),
    following: async () => listOf(samplePlayers.filter((player) => iFollow(ctx.state, player.handle))),
    blocks: async () => listOf(samplePlayers.filter((player) => ctx.state.blocked.includes(player.handle))),
    block: async (handle, on) => {
      commit(ctx, (state) => {
        state.blocked = state.blocked.filter((blocked) => blocked !== handle);
        if (!on) return;
        state.blocked.push(handle);
        if (handle in state.follows) state.follows[handle] = false;
      });
    },
  };
}
