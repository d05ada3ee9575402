// The short forms of a user and of a game, embedded in records of every domain.
import { z } from './config';
import { gameKind, genre, handle, imageUrl, slug } from './scalars';

export const userCard = z.object({
  handle,
  displayName: z.string(),
  heroId: z.string(),
  photoUrl: imageUrl.optional(),
});
export type UserCard = z.infer<typeof userCard>;

export const gameCard = z.object({
  slug,
  /** A plain display title, not a localized text. */
  title: z.string(),
  iconUrl: imageUrl.nullable(),
  category: genre,
  kind: gameKind,
  verified: z.boolean(),
});
export type GameCard = z.infer<typeof gameCard>;
