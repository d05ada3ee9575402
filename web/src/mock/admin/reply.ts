// How the fake admin service answers: JSON bodies and the service's error envelope.
import { errorStatus, type ErrorCode, type Json } from '../../contract';

/** A refusal the service answers with its envelope. */
export class ServiceError extends Error {
  constructor(
    readonly code: ErrorCode,
    message: string,
    readonly detail?: Json,
  ) {
    super(message);
  }
}

export interface Answer {
  readonly status: number;
  readonly body: unknown;
}

export const success = (body: unknown): Answer => ({ status: 200, body });

export const refusal = ({ code, message, detail }: ServiceError): Answer => ({
  status: errorStatus[code],
  body: { error: { code, message, ...(detail === undefined ? {} : { detail }) } },
});

export const toResponse = ({ status, body }: Answer): Response =>
  new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });
