// Design fixtures outside the simulated backend: games the offline overlay lists as downloaded.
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
