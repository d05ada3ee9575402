// Batches a run's active seconds into play-session heartbeats: whole seconds only, at most 45 per
// call, one call at a time and in order. No DOM here.

export interface BeatsApi {
  playHeartbeat(playId: string, seconds: number, visible: boolean): Promise<unknown>;
  playEnd(playId: string, seconds: number): Promise<unknown>;
}

/** The most seconds one heartbeat or end call may carry. */
export const MAX_BEAT_SECONDS = 45;

export class PlayBeats {
  // Kept in tenths (the meter's precision), so sums of reports stay exact.
  private pendingTenths = 0;
  private playId: string | null = null;
  private closing = false;
  private chain: Promise<void> = Promise.resolve();
  private endChain: Promise<void> | null = null;

  constructor(private readonly api: BeatsApi) {}

  /** Active seconds not reported yet. */
  get pending(): number {
    return this.pendingTenths / 10;
  }

  add(seconds: number): void {
    if (this.closing || !(seconds > 0)) return;
    this.pendingTenths += Math.round(seconds * 10);
    this.flush();
  }

  /** The play session's id, once its start call answered; a run already closed reports now. */
  setPlayId(id: string): void {
    if (this.playId !== null) return;
    this.playId = id;
    this.flush();
    // The seconds of a run closed before the answer still count, and the session must end.
    if (this.closing) this.endChain = this.finish(id);
  }

  /** Stops collecting and ends the session (now, or once its id arrives). Idempotent. */
  end(): Promise<void> {
    if (this.closing) return this.endChain ?? this.chain;
    this.closing = true;
    this.endChain = this.playId === null ? null : this.finish(this.playId);
    return this.endChain ?? this.chain;
  }

  private finish(playId: string): Promise<void> {
    this.flush();
    const seconds = Math.min(MAX_BEAT_SECONDS, Math.round(this.pendingTenths / 10));
    this.pendingTenths = 0;
    return this.queue(() => this.api.playEnd(playId, seconds));
  }

  private flush(): void {
    const playId = this.playId;
    if (playId === null || this.endChain !== null) return;
    while (this.pendingTenths >= 10) {
      const seconds = Math.min(MAX_BEAT_SECONDS, Math.floor(this.pendingTenths / 10));
      this.pendingTenths -= seconds * 10;
      this.queue(() => this.api.playHeartbeat(playId, seconds, true));
    }
  }

  // A lost call is not retried; the chain carries on either way.
  private queue(call: () => Promise<unknown>): Promise<void> {
    this.chain = this.chain.then(call).then(
      () => undefined,
      () => undefined,
    );
    return this.chain;
  }
}
