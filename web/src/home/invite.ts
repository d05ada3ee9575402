// Invite links: captured from the address, kept until redeemed or refused for good.
import { isApiError } from '../api/errors';
import type { KeyStore } from '../base/storage';

export const INVITE_KEY = 'fyx.invite';

// "#invite/<code>" or "#/invite/<code>"; the code runs to the next "/", "?" or "#".
const INVITE_HASH = /^#\/?invite\/([^/?#]*)/i;
const VALID_CODE = /^[A-Z0-9]{6,10}$/;

export interface InviteCapture {
  code: string | null;
  hash: string;
}

function decode(raw: string): string {
  try {
    return decodeURIComponent(raw);
  } catch {
    return raw;
  }
}

/**
 * Reads an invite link. Any invite link answers the hash "#/" (its code is not a route); a valid
 * code is stored. A hash that is no invite link comes back unchanged with no code.
 */
export function parseInviteHash(hash: string, store: KeyStore): InviteCapture {
  const match = INVITE_HASH.exec(hash);
  if (!match) return { code: null, hash };
  const code = decode(match[1] ?? '').toUpperCase();
  if (!VALID_CODE.test(code)) return { code: null, hash: '#/' };
  store.set(INVITE_KEY, code);
  return { code, hash: '#/' };
}

// 4xx answers other than 401 (session) and 429 (rate) refuse the code for good.
function refusedForGood(error: unknown): boolean {
  return isApiError(error) && error.status >= 400 && error.status <= 499 && error.status !== 401 && error.status !== 429;
}

export interface InviteApi {
  redeemInvite(code: string): Promise<void>;
}

/** Redeems the stored code; true when the server accepted it. Never rejects. */
export async function redeemStoredInvite(api: InviteApi, store: KeyStore): Promise<boolean> {
  const code = store.get(INVITE_KEY);
  if (!code) return false;
  // Only the code sent is forgotten: one captured meanwhile waits for its own turn.
  const forget = () => {
    if (store.get(INVITE_KEY) === code) store.del(INVITE_KEY);
  };
  try {
    await api.redeemInvite(code);
    forget();
    return true;
  } catch (error) {
    if (refusedForGood(error)) forget();
    return false;
  }
}
