// Design fixtures outside the simulated backend: games the offline overlay lists as downloaded,
// and a finished run for the result view.
import { platformHooks, type PlatformHooks } from '../base/hooks';
import { sampleCatalog } from '../petek/catalog';

const DOWNLOADED = 3;

/** Lists the most popular sample games as playable without a connection. */
export async function installDesignGameFixtures(hooks: PlatformHooks = platformHooks): Promise<void> {
  hooks.downloadedGames = sampleCatalog.slice(0, DOWNLOADED).map(({ card }) => ({
    slug: card.slug,
    title: card.title,
    iconUrl: card.iconUrl,
  }));
}

/** A best score on the most popular sample game: rank 4 among friends, a doubled first-finish reward. */
export function designLastResult(now: number) {
  return {
    slug: sampleCatalog[0]!.card.slug,
    score: 1380,
    best: true,
    rank: 4,
    rankScope: 'friends' as const,
    stars: 2 as const,
    skor: 30,
    coins: { amount: 70, note: 'firstFinish' as const },
    walletCoins: 12_520,
    at: now,
  };
}
