// Errors on the bridge: the twelve codes a game can be answered with, and how any failure
// inside the client becomes one of them.
import { ApiError } from '../api/errors';

export const ERROR_CODES = [
  'E_NOT_READY',
  'E_UNSUPPORTED',
  'E_DENIED',
  'E_CANCELLED',
  'E_INVALID',
  'E_LIMIT',
  'E_OFFLINE',
  'E_TIMEOUT',
  'E_CONFLICT',
  'E_BUSY',
  'E_VERSION',
  'E_INTERNAL',
] as const;
export type FyxErrorCode = (typeof ERROR_CODES)[number];

const codeSet: ReadonlySet<string> = new Set(ERROR_CODES);
export const isFyxErrorCode = (value: unknown): value is FyxErrorCode => typeof value === 'string' && codeSet.has(value);

/** The error record of a reply. */
export interface ErrorRecord {
  code: FyxErrorCode;
  message: string;
  retryable: boolean;
  detail?: unknown;
}

export class FyxError extends Error {
  override readonly name = 'FyxError';
  readonly code: FyxErrorCode;
  readonly retryable: boolean;
  readonly detail?: unknown;

  constructor(code: FyxErrorCode, message: string, retryable = false, detail?: unknown) {
    super(message);
    this.code = code;
    this.retryable = retryable;
    if (detail !== undefined) this.detail = detail;
  }

  toRecord(): ErrorRecord {
    const record: ErrorRecord = { code: this.code, message: this.message, retryable: this.retryable };
    if (this.detail !== undefined) record.detail = this.detail;
    return record;
  }
}

/**
 * A thrown value as a reply's error record: a FyxError as it is, anything carrying one of the
 * codes with its own fields, anything else as an internal error (null: the caller reports it).
 */
export function errorRecordOf(error: unknown): ErrorRecord | null {
  if (error instanceof FyxError) return error.toRecord();
  const thrown = error as { code?: unknown; message?: unknown; retryable?: unknown; detail?: unknown } | null;
  if (thrown && typeof thrown === 'object' && isFyxErrorCode(thrown.code)) {
    const message = typeof thrown.message === 'string' && thrown.message !== '' ? thrown.message : thrown.code;
    return new FyxError(thrown.code, message, thrown.retryable === true, thrown.detail).toRecord();
  }
  return null;
}

export const INTERNAL_ERROR: ErrorRecord = { code: 'E_INTERNAL', message: 'internal error', retryable: true };

const CONFLICT_CODES = new Set(['CONFLICT', 'REV_CONFLICT', 'HANDLE_TAKEN', 'RECEIPT_USED', 'ALREADY_CLAIMED']);
const LIMIT_CODES = new Set(['RATE_LIMITED', 'CAPPED']);
const INVALID_CODES = new Set(['VALIDATION', 'BAD_REQUEST']);
const DENIED_CODES = new Set(['FORBIDDEN', 'BANNED', 'UNAUTHENTICATED', 'TOKEN_EXPIRED', 'AGE_REQUIRED', 'AGE_BLOCKED']);

/**
 * A Platform API failure as the game may see it: by class only. The server's own message can
 * name internals or other players, so it never crosses to the game.
 */
export function fromApiError(error: ApiError): FyxError {
  const { code } = error;
  if (CONFLICT_CODES.has(code)) return new FyxError('E_CONFLICT', 'conflict with the stored state');
  if (code === 'NETWORK') return new FyxError('E_OFFLINE', 'offline', true);
  if (LIMIT_CODES.has(code)) return new FyxError('E_LIMIT', 'limit reached', true);
  if (code === 'PAYLOAD_TOO_LARGE') return new FyxError('E_LIMIT', 'too large');
  if (INVALID_CODES.has(code)) return new FyxError('E_INVALID', 'invalid request');
  if (DENIED_CODES.has(code)) return new FyxError('E_DENIED', 'not allowed');
  return new FyxError('E_INTERNAL', 'internal error', true);
}

/** Runs an API call, turning its failure into a bridge error. */
export async function viaApi<T>(call: () => Promise<T>): Promise<T> {
  try {
    return await call();
  } catch (error) {
    throw error instanceof ApiError ? fromApiError(error) : error;
  }
}
