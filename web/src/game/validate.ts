// Validation of request payloads, with the messages games are answered with. No DOM here.
import { FyxError } from './errors';

export const SAVE_MAX_BYTES = 1_048_576;
export const SAVE_MAX_SLOTS = 4;
export const CLIP_MAX_BYTES = 30_000_000;

const KEY_PATTERN = /^[a-z0-9_]{1,48}$/;
const SLOT_PATTERN = /^[a-z0-9_-]{1,32}$/;
const SCOPES = new Set(['global', 'daily', 'weekly']);

/** What validation remembers across the requests of one session. */
export interface ValidationState {
  writtenSlots: Set<string>;
}

const invalid = (message: string) => new FyxError('E_INVALID', message);

function nonEmpty(payload: Record<string, unknown>, field: string, limit: number): string {
  const value = payload[field];
  if (typeof value !== 'string' || value === '' || value.length > limit) {
    throw invalid(`${field} must be a non-empty string of at most ${limit} chars`);
  }
  return value;
}

function keyLike(payload: Record<string, unknown>, field: string): void {
  if (!KEY_PATTERN.test(nonEmpty(payload, field, 48))) throw invalid(`${field} is [a-z0-9_]`);
}

function slot(payload: Record<string, unknown>): string {
  const value = payload.slot;
  if (typeof value !== 'string' || !SLOT_PATTERN.test(value)) throw invalid('bad slot name');
  return value;
}

/** A byte array from any realm (a structured clone or another frame's constructor). */
export const isBytes = (value: unknown): value is Uint8Array =>
  Object.prototype.toString.call(value) === '[object Uint8Array]';

const isArrayBuffer = (value: unknown): value is ArrayBuffer =>
  Object.prototype.toString.call(value) === '[object ArrayBuffer]';

const utf8Bytes = (text: string): number => new TextEncoder().encode(text).length;

type Rule = (payload: Record<string, unknown>, state: ValidationState) => void;

const RULES: Readonly<Record<string, Rule>> = {
  'wallet.purchase': (p) => void nonEmpty(p, 'sku', 64),
  'wallet.consume': (p) => void nonEmpty(p, 'entitlementId', 64),
  'wallet.claim': (p) => {
    keyLike(p, 'rewardKey');
    if (p.receipt !== undefined) nonEmpty(p, 'receipt', 512);
  },
  'ads.rewarded': (p) => keyLike(p, 'placement'),
  'player.token': (p) => void nonEmpty(p, 'audience', 256),
  'ui.openProfile': (p) => void nonEmpty(p, 'handle', 64),
  'ui.share': (p) => {
    if (typeof p.text !== 'string') throw invalid('text must be a string');
  },
  // A board name is a path segment of the API: the manifest's pattern keeps "." and ".." out.
  'leaderboards.submit': (p) => {
    keyLike(p, 'board');
    if (typeof p.score !== 'number' || !Number.isFinite(p.score)) throw invalid('score must be a finite number');
  },
  'leaderboards.top': (p) => {
    keyLike(p, 'board');
    if (!Number.isInteger(p.n) || (p.n as number) < 1 || (p.n as number) > 100) throw invalid('n must be 1..100');
    if (typeof p.scope !== 'string' || !SCOPES.has(p.scope)) throw invalid('bad scope');
  },
  'save.load': (p) => void slot(p),
  'save.write': (p, state) => {
    const name = slot(p);
    const { data } = p;
    if (typeof data !== 'string' && !isBytes(data)) throw invalid('data must be a string or Uint8Array');
    const size = typeof data === 'string' ? utf8Bytes(data) : data.byteLength;
    if (size > SAVE_MAX_BYTES) throw new FyxError('E_LIMIT', 'a save slot holds at most 1 MiB');
    if (p.baseRev !== undefined && !Number.isInteger(p.baseRev)) throw invalid('baseRev must be an integer');
    if (!state.writtenSlots.has(name) && state.writtenSlots.size >= SAVE_MAX_SLOTS) {
      throw new FyxError('E_LIMIT', 'at most 4 save slots');
    }
    state.writtenSlots.add(name);
  },
  'clips.upload': (p) => {
    if (typeof p.mime !== 'string') throw invalid('bad clip');
    if (p.media !== undefined && (!isArrayBuffer(p.media) || p.media.byteLength > CLIP_MAX_BYTES)) throw invalid('bad clip');
  },
};

/** Throws the FyxError a request with this payload is answered with; records written save slots. */
export function validateRequest(type: string, payload: unknown, state: ValidationState): void {
  const rule = RULES[type];
  if (!rule) return;
  const fields = payload !== null && typeof payload === 'object' ? (payload as Record<string, unknown>) : {};
  rule(fields, state);
}
