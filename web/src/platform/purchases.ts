// How gems are bought: one adapter at a time. The web adapter sends the player to the hosted card
// checkout; a platform bridge may install a native adapter that talks to its app store instead.
import type { PlatformApi } from '../api/http';
import { ApiError } from '../api/errors';
import type { GemPack, PurchaseGrant } from '../contract';

export type PurchaseOutcome =
  /** The checkout continues away from this page; `external` when it opened outside the window. */
  | { status: 'redirected'; external?: boolean }
  | { status: 'granted'; grant: PurchaseGrant }
  | { status: 'cancelled' };

export interface PurchaseAdapter {
  readonly kind: 'web' | 'native';
  /** May reject with an `ApiError`. */
  buy(pack: GemPack): Promise<PurchaseOutcome>;
  /** The grants of earlier purchases the store gave back. */
  restore?(): Promise<PurchaseGrant[]>;
  /** The store's own localised price, when it has one. */
  priceLabel?(pack: GemPack): string | null | undefined;
}

let installed: PurchaseAdapter | null = null;

/** Installs the adapter every later purchase goes through; null goes back to the web adapter. */
export function setPurchaseAdapter(adapter: PurchaseAdapter | null): void {
  installed = adapter;
}

/** The installed adapter, or a web adapter for `api` when none is installed. */
export function purchaseAdapter(api: PlatformApi): PurchaseAdapter {
  return installed ?? webPurchaseAdapter(api);
}

export const CHECKOUT_SUCCESS_PATH = '/#/store?paid=1';
export const CHECKOUT_CANCEL_PATH = '/#/store?cancelled=1';

export type CheckoutTarget = { kind: 'page' | 'external'; url: string };

/**
 * Where a checkout address from the service may lead: an https page (the hosted checkout), or a
 * route of this page itself. Anything else (plain http, script or data URLs, other schemes) is
 * refused, so a tampered answer cannot run code or send card details in the clear.
 */
export function checkoutTarget(value: string): CheckoutTarget | null {
  if (/[\u0000-\u001f\u007f\s]/.test(value)) return null;
  if (value.startsWith('#/')) return { kind: 'page', url: value };
  try {
    const parsed = new URL(value);
    return parsed.protocol === 'https:' && parsed.hostname !== '' ? { kind: 'external', url: parsed.href } : null;
  } catch {
    return null;
  }
}

/** How the web adapter leaves for a checkout; the defaults act on this window. */
export interface CheckoutNavigation {
  /** Navigates this page. */
  go(url: string): void;
  /** The desktop shell's opener of the system browser, when the page runs inside the shell. */
  openExternal?: (url: string) => Promise<unknown>;
}

function windowNavigation(): CheckoutNavigation {
  const opener: unknown = Reflect.get(globalThis, '__FYX_OPEN__');
  return {
    go: (url) => globalThis.location.assign(url),
    ...(typeof opener === 'function' ? { openExternal: (url: string) => Promise.resolve(opener(url)) } : {}),
  };
}

export function webPurchaseAdapter(api: Pick<PlatformApi, 'checkoutUrl'>, navigation?: CheckoutNavigation): PurchaseAdapter {
  return {
    kind: 'web',
    async buy(pack) {
      const answer = await api.checkoutUrl(pack.id, CHECKOUT_SUCCESS_PATH, CHECKOUT_CANCEL_PATH);
      const target = checkoutTarget(answer);
      if (!target) throw new ApiError('INTERNAL', 'checkout address refused');
      const nav = navigation ?? windowNavigation();
      // Inside the desktop shell the embedded client never becomes the checkout page: the
      // system browser takes it and the player comes back to the store in this window.
      if (target.kind === 'external' && nav.openExternal) {
        await nav.openExternal(target.url);
        return { status: 'redirected', external: true };
      }
      nav.go(target.url);
      return { status: 'redirected' };
    },
  };
}
