// Records answered by the desktop shell. They arrive over the script bridge, so
// they are checked field by field; anything malformed is dropped as null.

export interface DesktopInfo {
  version: string;
  channel: string;
  git: string;
  steam: boolean;
  steamAppId: number | null;
  updater: boolean;
}

/** A Steam session ticket the shell holds under `id` until it is released. */
export interface SteamTicket {
  ticket: string;
  id: number;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isUint32(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= 0xffffffff;
}

export function parseDesktopInfo(value: unknown): DesktopInfo | null {
  if (!isRecord(value)) return null;
  const { version, channel, git, steam, steamAppId, updater } = value;
  if (typeof version !== 'string' || typeof channel !== 'string' || typeof git !== 'string') return null;
  if (typeof steam !== 'boolean' || typeof updater !== 'boolean') return null;
  if (steamAppId !== null && !isUint32(steamAppId)) return null;
  return { version, channel, git, steam, steamAppId, updater };
}

export function parseSteamTicket(value: unknown): SteamTicket | null {
  if (!isRecord(value)) return null;
  const { ticket, id } = value;
  if (typeof ticket !== 'string' || !isUint32(id)) return null;
  return { ticket, id };
}
