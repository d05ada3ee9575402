// Follow relations as the profile record tells them.
import type { Profile } from '../../contract';

/** Both follow each other: only then may they message. */
export function isMutual(profile: Pick<Profile, 'isFollowing' | 'followsYou'>): boolean {
  return profile.isFollowing === true && profile.followsYou === true;
}
