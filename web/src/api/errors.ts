/**
 * The one error value of every Platform API call. `code` is a contract error
 * code or one of the client-made codes ("NETWORK", "INTERNAL", "UPSTREAM",
 * "UNAUTHENTICATED"); `status` is 0 when there was no HTTP response.
 */
export class ApiError extends Error {
  override readonly name = 'ApiError';
  readonly code: string;
  readonly status: number;
  readonly detail?: unknown;

  constructor(code: string, message: string, status = 0, detail?: unknown) {
    super(message);
    this.code = code;
    this.status = status;
    if (detail !== undefined) this.detail = detail;
  }
}

/** True when `err` is an `ApiError` and, if `code` is given, carries that code. */
export const isApiError = (err: unknown, code?: string): err is ApiError =>
  err instanceof ApiError && (code === undefined || err.code === code);

/** The launch route does not know the game. */
export class GameNotFound extends Error {
  override readonly name = 'GameNotFound';
  readonly slug: string;

  constructor(slug: string) {
    super(`game ${slug} not found`);
    this.slug = slug;
  }
}

/** The game exists but cannot be launched (disabled or not yet built). */
export class GameNotPlayable extends Error {
  override readonly name = 'GameNotPlayable';
  readonly slug: string;

  constructor(slug: string) {
    super(`game ${slug} is not playable yet`);
    this.slug = slug;
  }
}
