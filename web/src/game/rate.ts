import type { RateLimit } from './protocol';

/** Sliding-window call counts, one list of call times per message type. */
export class RateLimiter {
  private readonly calls = new Map<string, number[]>();

  /** Counts a call at `now`; answers 0 when allowed, else the milliseconds until a slot frees (≥ 1). */
  take(type: string, limit: RateLimit, now: number): number {
    const times = (this.calls.get(type) ?? []).filter((at) => at > now - limit.windowMs);
    this.calls.set(type, times);
    if (times.length >= limit.count) return Math.max(1, times[0]! + limit.windowMs - now);
    times.push(now);
    return 0;
  }
}
