// The players the simulated account meets: the sample players and the user.
import type { UserCard } from '../contract';
import { samplePlayers, type AccountState, type SamplePlayer } from './state';

export const samplePlayer = (handle: string): SamplePlayer | undefined =>
  samplePlayers.find((player) => player.handle === handle);

export const userCardOf = ({ handle, displayName, heroId }: UserCard): UserCard => ({ handle, displayName, heroId });

export const myCard = (state: AccountState): UserCard => userCardOf(state.me);

export const iFollow = (state: AccountState, handle: string): boolean => state.follows[handle] === true;

/** They follow the user and the user follows them: only then may they talk. */
export const isMutual = (state: AccountState, player: SamplePlayer): boolean =>
  player.followsMe && iFollow(state, player.handle);
