// Where the console keeps its session: its own key first, else the player client's session of
// the same browser, so a signed-in player is picked up without typing a token.
import type { KeyStore } from '../base/storage';

export const ADMIN_SESSION_KEY = 'fyx.admin.session';
export const PLAYER_SESSION_KEY = 'fyx.session';
export const DEVICE_KEY = 'fyx.device';

export interface AdminSession {
  accessToken: string;
  refreshToken?: string;
  deviceId?: string;
}

export interface AdminSessionStore {
  read(): AdminSession | null;
  /**
   * Null signs out: both the console's and the player's session go. `spentRefreshToken` names the
   * refresh token a renewal just used up.
   */
  write(session: AdminSession | null, spentRefreshToken?: string): void;
}

function parseRecord(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== 'object' || value === null) return null;
    const record = value as Record<string, unknown>;
    return typeof record.accessToken === 'string' && record.accessToken !== '' ? record : null;
  } catch {
    return null;
  }
}

const text = (value: unknown): string | undefined => (typeof value === 'string' && value !== '' ? value : undefined);

export function adminSessionStore(storage: KeyStore): AdminSessionStore {
  return {
    read() {
      for (const key of [ADMIN_SESSION_KEY, PLAYER_SESSION_KEY]) {
        const record = parseRecord(storage.get(key));
        if (!record) continue;
        const session: AdminSession = { accessToken: record.accessToken as string };
        const refreshToken = text(record.refreshToken);
        const deviceId = text(record.deviceId) ?? text(storage.get(DEVICE_KEY));
        if (refreshToken) session.refreshToken = refreshToken;
        if (deviceId) session.deviceId = deviceId;
        return session;
      }
      return null;
    },
    write(session, spentRefreshToken) {
      if (session) {
        storage.set(ADMIN_SESSION_KEY, JSON.stringify(session));
        if (spentRefreshToken) syncPlayerSession(storage, spentRefreshToken, session);
        return;
      }
      storage.del(ADMIN_SESSION_KEY);
      storage.del(PLAYER_SESSION_KEY);
    },
  };
}

/**
 * After a renewal: when the player client's stored session used the refresh token that was just
 * spent, it gets the new tokens too, or the player would be signed out at its next renewal.
 */
function syncPlayerSession(storage: KeyStore, spentRefreshToken: string, renewed: AdminSession): void {
  const record = parseRecord(storage.get(PLAYER_SESSION_KEY));
  if (!record || record.refreshToken !== spentRefreshToken || !renewed.refreshToken) return;
  storage.set(
    PLAYER_SESSION_KEY,
    JSON.stringify({ ...record, accessToken: renewed.accessToken, refreshToken: renewed.refreshToken }),
  );
}

/** A store that lives only in memory (design views, tests). */
export function memoryStore(initial: Record<string, string> = {}): KeyStore {
  const map = new Map(Object.entries(initial));
  return {
    get: (key) => map.get(key) ?? null,
    set: (key, value) => void map.set(key, value),
    del: (key) => void map.delete(key),
  };
}
