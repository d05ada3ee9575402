// Design fixtures outside the simulated backend: games the offline overlay lists as downloaded,
// a finished run for the result view, and the staff console signed in on the fake admin service.
import { platformHooks, type PlatformHooks } from '../base/hooks';
import { createSafeStorage } from '../base/storage';
import { sampleCatalog } from '../petek/catalog';
import { createAdminFake, sampleSignIns, type AdminFetch } from './admin';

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

/** A fixed morning, so every console page shows the same ages, due times and spending. */
export const DESIGN_ADMIN_NOW = Date.UTC(2026, 11, 16, 9, 30);

/** A console session as the console's session store holds it. */
interface ConsoleSession {
  accessToken: string;
  refreshToken?: string;
  deviceId?: string;
}

export interface DesignAdminOptions {
  fetch: AdminFetch;
  store: { read(): ConsoleSession | null; write(session: ConsoleSession | null): void };
  now: () => number;
}

/**
 * The console on the fake admin service with a fixed clock, signed in as the sample admin past the
 * authenticator step, so that every page shows at once. Nothing is kept beyond the page.
 */
export function designAdminOptions(): DesignAdminOptions {
  const admin = sampleSignIns.find(({ token }) => token === 'admin')!;
  let session: ConsoleSession | null = { accessToken: admin.token, refreshToken: admin.refresh, deviceId: 'design-device' };
  const now = () => DESIGN_ADMIN_NOW;
  return {
    fetch: createAdminFake({ store: createSafeStorage(() => undefined), now, passed: [admin.token] }),
    store: {
      read: () => session && { ...session },
      write: (next) => {
        session = next && { ...next };
      },
    },
    now,
  };
}
