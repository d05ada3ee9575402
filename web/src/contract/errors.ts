import { z } from './config';

/** Every code the service answers, with its fixed HTTP status. */
export const errorStatus = {
  BAD_REQUEST: 400,
  VALIDATION: 400,
  UNAUTHENTICATED: 401,
  TOKEN_EXPIRED: 401,
  TOTP_REQUIRED: 401,
  INSUFFICIENT_FUNDS: 402,
  FORBIDDEN: 403,
  BANNED: 403,
  MUTED: 403,
  AGE_REQUIRED: 403,
  AGE_BLOCKED: 403,
  NOT_MUTUAL: 403,
  BLOCKED: 403,
  PURCHASE_NOT_ALLOWED: 403,
  CONSENT_REQUIRED: 403,
  NOT_FOUND: 404,
  CONFLICT: 409,
  REV_CONFLICT: 409,
  HANDLE_TAKEN: 409,
  RECEIPT_USED: 409,
  ALREADY_CLAIMED: 409,
  GAME_DISABLED: 410,
  PAYLOAD_TOO_LARGE: 413,
  RECEIPT_INVALID: 422,
  CONTENT_FILTERED: 422,
  MANIFEST_INVALID: 422,
  RATE_LIMITED: 429,
  CAPPED: 429,
  INTERNAL: 500,
  UPSTREAM: 502,
  BUDGET_EXCEEDED: 503,
  MAINTENANCE: 503,
} as const;

export type ErrorCode = keyof typeof errorStatus;
export const errorCodes = Object.keys(errorStatus) as [ErrorCode, ...ErrorCode[]];
export const errorCode = z.enum(errorCodes);

/** Codes the client makes itself; "NETWORK" is the only one the service never sends. */
export const clientErrorCodes = ['NETWORK', 'INTERNAL', 'UPSTREAM', 'UNAUTHENTICATED'] as const;
export type ClientErrorCode = (typeof clientErrorCodes)[number];

export const errorEnvelope = z.object({
  error: z.object({
    code: errorCode,
    message: z.string().max(500),
    detail: z.json().optional(),
  }),
});
export type ErrorEnvelope = z.infer<typeof errorEnvelope>;

// Size limits answer PAYLOAD_TOO_LARGE rather than VALIDATION. They are raised
// as custom issues carrying `params.code`, so a server that parsed a body with
// these schemas tells them apart with `isPayloadTooLarge(result.error)` (or
// picks the code with `failureCode`).
const TOO_LARGE = 'PAYLOAD_TOO_LARGE' satisfies ErrorCode;

/** A byte count of 1 to `max`; above `max` the issue is marked too large. */
export const byteSize = (max: number) =>
  z
    .int()
    .min(1)
    .refine((bytes) => bytes <= max, { message: `at most ${max} bytes`, params: { code: TOO_LARGE, maximum: max } });

/** A text of at most `max` characters; above it the issue is marked too large. */
export const sizedText = (max: number) =>
  z
    .string()
    .refine((text) => text.length <= max, {
      message: `at most ${max} characters`,
      params: { code: TOO_LARGE, maximum: max },
    });

export const isPayloadTooLarge = (error: z.ZodError): boolean =>
  error.issues.some((issue) => issue.code === 'custom' && issue.params?.code === TOO_LARGE);

/** The error code a request whose body or query failed its record answers with. */
export const failureCode = (error: z.ZodError): 'VALIDATION' | 'PAYLOAD_TOO_LARGE' =>
  isPayloadTooLarge(error) ? TOO_LARGE : 'VALIDATION';
