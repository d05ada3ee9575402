// Rules of the publish screen: how an owned game's state reads, when it may go to review, and
// what the form still lacks.
import type { GameOwnerView, Genre } from '../../contract';

export type StatusTone = 'ok' | 'bad' | 'wait';

export function gameStatusTone(status: GameOwnerView['status']): StatusTone {
  if (status === 'approved') return 'ok';
  return status === 'rejected' || status === 'disabled' ? 'bad' : 'wait';
}

/** A private game whose current version did not fail its play test. */
export function canSubmitGame(game: Pick<GameOwnerView, 'status' | 'currentVersion'>): boolean {
  return game.status === 'private' && (game.currentVersion?.test?.passed ?? true);
}

export type PublishField = 'title' | 'pack' | 'icon' | 'category';

export interface PublishForm {
  title: string;
  hasPack: boolean;
  hasIcon: boolean;
  category: Genre | '';
}

export const TITLE_MAX = 40;

/** The fields still missing, in the order the form shows them. */
export function publishMissing({ title, hasPack, hasIcon, category }: PublishForm): PublishField[] {
  const length = title.trim().length;
  const missing: PublishField[] = [];
  if (length < 1 || length > TITLE_MAX) missing.push('title');
  if (!hasPack) missing.push('pack');
  if (!hasIcon) missing.push('icon');
  if (!category) missing.push('category');
  return missing;
}
