// The player's record kept in the game's save: best score and a few totals.

export interface Progress {
  best: number;
  rounds: number;
  total: number;
}

export const SAVE_SLOT = 'progress';
export const EMPTY_PROGRESS: Progress = { best: 0, rounds: 0, total: 0 };

const count = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) && value >= 0 ? Math.floor(value) : 0;

/** Reads a saved record; anything unreadable counts as no record. */
export function parseProgress(data: unknown): Progress {
  if (typeof data !== 'string') return EMPTY_PROGRESS;
  try {
    const raw = JSON.parse(data) as Record<string, unknown> | null;
    return { best: count(raw?.best), rounds: count(raw?.rounds), total: count(raw?.total) };
  } catch {
    return EMPTY_PROGRESS;
  }
}

export function addRound(progress: Progress, score: number): Progress {
  return { best: Math.max(progress.best, score), rounds: progress.rounds + 1, total: progress.total + score };
}
