// The invite flow of the home shell: an invite link in the address (at boot or as a later hash
// change) is stored, the address shows "#/" instead, and the stored code is redeemed.
import { listen } from '../base/dom';
import { type Disposable } from '../base/lifecycle';
import type { KeyStore } from '../base/storage';
import { parseInviteHash, redeemStoredInvite, type InviteApi } from './invite';

export interface InviteFlowParts {
  api: InviteApi;
  store: KeyStore;
  onRedeemed: () => void;
}

export class InviteFlow {
  private redemption: Promise<boolean> = Promise.resolve(false);

  constructor(private readonly parts: InviteFlowParts) {}

  /** Stores an invite from the address and puts "#/" in its place; true when one was taken. */
  capture(): boolean {
    const { code, hash } = parseInviteHash(globalThis.location?.hash ?? '', this.parts.store);
    if (code === null) return false;
    try {
      history.replaceState(history.state, '', `${location.pathname}${location.search}${hash}`);
    } catch {
      // the address keeps the invite; the stored code is what counts
    }
    return true;
  }

  /** Redemptions run one after another, so a code captured meanwhile is never sent twice at once. */
  redeem(): Promise<boolean> {
    const { api, store } = this.parts;
    this.redemption = this.redemption.then(() => redeemStoredInvite(api, store)).catch(() => false);
    return this.redemption;
  }

  /**
   * Captures invites that arrive as hash changes and toasts their redemption. Registered before
   * the router's own listener, so an invite never reaches it as a route.
   */
  follow(): Disposable {
    return listen(window, 'hashchange', () => {
      if (this.capture()) void this.redeem().then((ok) => ok && this.parts.onRedeemed());
    });
  }
}
