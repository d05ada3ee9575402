// What every group of fake admin operations shares: the live state, the clock, ids, the audit log.
import type { Json } from '../../contract';
import type { Caller } from './access';
import type { AdminState } from './state';

export interface Service {
  state: AdminState;
  readonly now: () => number;
  /** A fresh id: the prefix and the next number of the state's counter. */
  nextId(prefix: string): string;
}

/** One admitted request, its body and query already checked against the route's records. */
export interface Call<Body = unknown, Query = unknown> {
  readonly params: Readonly<Record<string, string>>;
  readonly body: Body;
  readonly query: Query;
  readonly caller: Caller;
  /** Origin that relative media paths of the sample data are made absolute against. */
  readonly origin: string;
}

// Each handler names the body and query records of its own route; the dispatcher has checked them.
export type Handler = (service: Service, call: Call<any, any>) => unknown;

/** The client address written to audit entries; a documentation address, since the fake has none. */
const AUDIT_IP = '203.0.113.7';

/** Writes an audit entry, newest first, for the caller's action on a target. */
export function audit(
  service: Service,
  caller: Caller,
  action: string,
  target: { type: string; id: string },
  before: unknown,
  after: unknown,
): void {
  service.state.audit.unshift({
    id: service.nextId('au_'),
    actor: `admin:${caller.user.id}`,
    action,
    target,
    before: (before ?? null) as Json,
    after: (after ?? null) as Json,
    ip: AUDIT_IP,
    at: service.now(),
  });
}

/** One page of `items`: the cursor is the offset of the page's first item. */
export function pageOf<T>(items: readonly T[], query: { cursor?: string | undefined; limit: number }) {
  const start = Number(query.cursor ?? 0);
  const offset = Number.isInteger(start) && start >= 0 ? start : 0;
  const end = offset + query.limit;
  return { items: items.slice(offset, end), next: end < items.length ? String(end) : null };
}

/** A root-relative media path of the sample data made absolute on the serving origin. */
export const absolute = (origin: string, path: string): string => (path.startsWith('/') ? origin + path : path);
