import type { ErrorCode } from './types';

/** A request the host refused or could not serve. */
export class FyxSdkError extends Error {
  override readonly name = 'FyxSdkError';
  constructor(
    readonly code: ErrorCode | string,
    message: string,
    readonly retryable = false,
    readonly detail?: unknown,
  ) {
    super(message);
  }

  /** From the `error` record of a reply; tolerant of a malformed one. */
  static from(record: unknown): FyxSdkError {
    const r = (record ?? {}) as Record<string, unknown>;
    const code = typeof r.code === 'string' ? r.code : 'E_INTERNAL';
    const message = typeof r.message === 'string' ? r.message : code;
    return new FyxSdkError(code, message, r.retryable === true, r.detail);
  }
}
