// Boot reads and reconnecting: the wallet and the honeycomb are read at boot; what failed is read
// again once the connection is back, and the offline overlay follows the connection.
import type { PetekController } from '../petek';
import type { Route } from '../router/route';
import type { OfflineLayer } from './offline';
import type { QuestBar } from './quests';
import type { ShellApi } from './shellApi';
import type { TopBar } from './topbar';

type Reloadable = 'wallet' | 'petek';

export interface ConnectionParts {
  api: ShellApi;
  petek: PetekController;
  topbar: TopBar;
  quests: QuestBar;
  offline: OfflineLayer;
  currentRoute: () => Route;
  /** Called after the honeycomb was read again. */
  onPetekReloaded: () => void;
}

export const orFalse = (read: () => Promise<boolean>): Promise<boolean> => read().catch(() => false);

const isOffline = (): boolean => globalThis.navigator?.onLine === false;

export class Connection {
  /** Boot reads that failed, reloaded when the connection comes back. */
  private readonly failed = new Set<Reloadable>();

  constructor(private readonly parts: ConnectionParts) {}

  /** Reads the wallet into the top bar; true on success. A failure keeps the old numbers. */
  loadWallet(): Promise<boolean> {
    const { api, topbar } = this.parts;
    return this.read('wallet', '[wallet]', async () => topbar.setWallet(await api.wallet()));
  }

  loadPetek(): Promise<boolean> {
    return this.read('petek', '[petek] load failed', () => this.parts.petek.load());
  }

  async refreshWallet(): Promise<void> {
    await this.loadWallet();
    this.parts.quests.setDailyReady(await orFalse(() => this.parts.api.dailyClaimable()));
  }

  /** Shows or hides the overlay for the connection as it is; nothing is read again. */
  showConnectivity(): boolean {
    const { offline } = this.parts;
    if (isOffline()) {
      if (this.parts.currentRoute().name !== 'play') offline.show();
      return false;
    }
    offline.hide();
    return true;
  }

  /** Follows a change of the connection: once online, what failed is read again. */
  onConnectivity(): void {
    if (this.showConnectivity()) void this.reloadFailed();
  }

  async retryOnline(): Promise<void> {
    if (isOffline()) return;
    if (!(await this.parts.api.ping().catch(() => false))) return;
    this.parts.offline.hide();
    await this.loadWallet();
    await this.reloadFailed();
  }

  /** Runs one read; a failure is logged and remembered for when the connection is back. */
  private async read(part: Reloadable, failure: string, load: () => Promise<void>): Promise<boolean> {
    try {
      await load();
      this.failed.delete(part);
      return true;
    } catch (error) {
      console.error(failure, error);
      this.failed.add(part);
      return false;
    }
  }

  private async reloadFailed(): Promise<void> {
    const work: Promise<unknown>[] = [];
    if (this.failed.has('wallet')) work.push(this.loadWallet());
    if (this.failed.has('petek')) {
      work.push(
        this.loadPetek().then((ok) => {
          if (ok) this.parts.onPetekReloaded();
        }),
      );
    }
    await Promise.all(work);
  }
}
