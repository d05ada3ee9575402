// The result of the last score a game submitted, kept for the page's life (never persisted), and
// how a submission becomes one. No DOM here.
import type { ScoreSubmitRes } from '../contract';

export interface PlayResult {
  slug: string;
  score: number;
  best: boolean;
  rank: number | null;
  rankScope: 'global' | 'friends';
  stars: 1 | 2 | 3;
  /** Active seconds of the run, rounded. */
  skor: number;
  coins: { amount: number; note?: 'firstFinish' } | null;
  /** The coin balance after the reward, when known. */
  walletCoins?: number;
  at: number;
}

let last: PlayResult | null = null;

export function setLastResult(result: PlayResult): void {
  last = result;
}

export function lastResult(): PlayResult | null {
  return last;
}

export function resultOfSubmission(slug: string, score: number, answer: ScoreSubmitRes, activeSeconds: number, at: number): PlayResult {
  return {
    slug,
    score,
    best: answer.best,
    rank: answer.rank,
    rankScope: 'global',
    stars: answer.best ? 3 : answer.accepted ? 2 : 1,
    skor: Math.round(activeSeconds),
    coins: null,
    at,
  };
}
