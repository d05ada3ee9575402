import { isApiError } from '../api/errors';

/**
 * True when a failure looks like a lost connection: the browser says it is offline, or the
 * platform's fetch raised its type error. An `ApiError` carries its own code and counts only
 * through the browser's own report.
 */
export function isOfflineError(error: unknown): boolean {
  if (globalThis.navigator?.onLine === false) return true;
  if (isApiError(error) || !(error instanceof TypeError)) return false;
  return /fetch|network|load failed/i.test(error.message);
}
