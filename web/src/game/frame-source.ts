// Which addresses a game frame may load. A game frame runs with allow-same-origin, which is
// only safe on an origin foreign to the client's. No DOM here.

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

export interface FrameSourcePolicy {
  /** The client page's own origin; a game never runs on it. */
  pageOrigin: string;
  /** Plain http on a loopback host: development and the simulated backend only. */
  allowLoopbackHttp: boolean;
  /** The desktop shell's private scheme for game packs (without ":"), when it has one. */
  shellGameScheme?: string;
}

/** "scheme://host[:port]" for any hierarchical URL (URL.origin is "null" for private schemes). */
const originOf = (url: URL): string => `${url.protocol}//${url.host}`;

/** The frame's origin when `url` may be framed and `gameOrigin` is exactly its origin, else null. */
export function allowedFrameOrigin(url: string, gameOrigin: string, policy: FrameSourcePolicy): string | null {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return null;
  }
  if (parsed.username || parsed.password || parsed.host === '') return null;
  const scheme = parsed.protocol.slice(0, -1);
  const allowed =
    scheme === 'https' ||
    (scheme === 'http' && policy.allowLoopbackHttp && LOOPBACK_HOSTS.has(parsed.hostname)) ||
    (policy.shellGameScheme !== undefined && scheme === policy.shellGameScheme);
  if (!allowed) return null;
  const origin = originOf(parsed);
  if (origin !== gameOrigin || origin === policy.pageOrigin) return null;
  return origin;
}
