// How account changes are made durable, and the ids they hand out.
import { ApiError } from '../api/errors';
import type { z } from '../contract';
import type { MockContext } from './context';
import { entryOf, setEntry, type AccountState } from './state';
import { STATE_KEY } from './storage';

/**
 * Applies `change` to a copy of the account state and stores it before the copy
 * becomes the live state. A store that refuses the write is an error, and the
 * live state stays as it was, so no answer claims a change that a reload loses.
 */
export function commit<T>(ctx: MockContext, change: (state: AccountState) => T): T {
  const draft = structuredClone(ctx.state);
  const result = change(draft);
  replaceState(ctx, draft);
  return result;
}

/** Stores `next` and makes it the live state; a refused write leaves both as they were. */
export function replaceState(ctx: MockContext, next: AccountState): void {
  if (!ctx.storage.writeDurably(STATE_KEY, JSON.stringify(next))) {
    throw new ApiError('INTERNAL', 'the account could not be saved', 500);
  }
  ctx.state = next;
}

/**
 * The next generated id: `prefix` and the next counter value. Values whose id is
 * already taken (sample records share the prefixes) are skipped.
 */
export function nextId(state: AccountState, prefix: string, taken: (id: string) => boolean = () => false): string {
  let id: string;
  do {
    state.seq += 1;
    id = `${prefix}${state.seq}`;
  } while (taken(id));
  return id;
}

export const notFound = (message: string): ApiError => new ApiError('NOT_FOUND', message, 404);

/**
 * A request body as the service would accept it; one the contract refuses raises
 * VALIDATION, so a bad value never reaches the stored account.
 */
export function checked<S extends z.ZodType>(schema: S, body: unknown): z.output<S> {
  const result = schema.safeParse(body);
  if (!result.success) throw new ApiError('VALIDATION', result.error.issues[0]?.message ?? 'invalid request', 400);
  return result.data;
}

/** Only an age-cleared user may post, pay or publish. */
export function ageGate(ctx: MockContext): void {
  const { birthYear } = ctx.state.me;
  if (birthYear === null) throw new ApiError('AGE_REQUIRED', 'birth year needed', 403);
  if (new Date(ctx.now()).getUTCFullYear() - birthYear < 16) throw new ApiError('AGE_BLOCKED', 'under 16', 403);
}

/** The id an earlier request with this idempotency key produced. */
export const remembered = (state: AccountState, idemKey: string): string | undefined => entryOf(state.idem, idemKey);

export function remember(state: AccountState, idemKey: string, id: string): void {
  setEntry((state.idem ??= {}), idemKey, id);
}
