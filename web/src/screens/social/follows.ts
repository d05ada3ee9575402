// Follow relations as the profile record tells them.
import type { Profile } from '../../contract';

/** Both follow each other: only then may they message. */
export function isMutual(profile: Pick<Profile, 'isFollowing' | 'followsYou'>): boolean {
  return profile.isFollowing === true && profile.followsYou === true;
}

/** The follower count shown after a follow answer: one more or one less, never below zero. */
export function followersAfter(followers: number, wasFollowing: boolean, following: boolean): number {
  if (wasFollowing === following) return followers;
  return Math.max(0, followers + (following ? 1 : -1));
}
