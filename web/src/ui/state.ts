// The cached `me` record of the signed-in player.
import type { Me } from '../contract';

export { compactNumber, localDateString } from './format';

export interface MeSource {
  me(): Promise<Me>;
}

let source: MeSource | undefined;
let cached: Me | undefined;
let pending: Promise<Me> | undefined;
// Bumped by every replacement of the cache, so an older request cannot overwrite a newer record.
let generation = 0;

/** The API that answers `me` (the start-up hands over the active one). */
export function setMeSource(api: MeSource): void {
  source = api;
}

/** The cached record, or one shared request for it (`force` skips the cache, not a pending request). */
export function getMe(force = false): Promise<Me> {
  if (cached && !force) return Promise.resolve(cached);
  if (pending) return pending;
  if (!source) return Promise.reject(new Error('no source for the me record'));
  const started = generation;
  const request = source.me().then((record) => {
    if (started === generation) cached = record;
    return record;
  });
  pending = request;
  const forget = () => {
    if (pending === request) pending = undefined;
  };
  request.then(forget, forget);
  return request;
}

export function setMe(record: Me): void {
  generation += 1;
  cached = record;
  pending = undefined;
}

/** Forgets the record and any request in flight (sign-out, account change). */
export function clearMe(): void {
  generation += 1;
  cached = undefined;
  pending = undefined;
}
