import { systemClock, type Clock } from '../base/clock';

/**
 * Counts active seconds: time while playing, visible and not paused. Reports in tenths of a
 * second on every tick and whenever it stops being active.
 */
export class PlayMeter {
  private playing = false;
  private visible = true;
  private paused = false;
  private since: number | null = null;
  private seconds = 0;
  private timer: unknown = null;

  constructor(
    private readonly report: (seconds: number) => void,
    private readonly intervalMs = 10_000,
    private readonly clock: Clock = systemClock,
  ) {}

  get active(): boolean {
    return this.playing && this.visible && !this.paused;
  }

  setPlaying(playing: boolean): void {
    this.update(() => (this.playing = playing));
  }

  setVisible(visible: boolean): void {
    this.update(() => (this.visible = visible));
  }

  setPaused(paused: boolean): void {
    this.update(() => (this.paused = paused));
  }

  stop(): void {
    this.setPlaying(false);
  }

  private update(change: () => void): void {
    const was = this.active;
    change();
    if (was === this.active) return;
    if (this.active) {
      this.since = this.clock.now();
      this.timer = this.clock.setInterval(() => this.tick(), this.intervalMs);
    } else {
      this.collect();
      this.since = null;
      this.clock.clearInterval(this.timer);
      this.timer = null;
      this.flush();
    }
  }

  private tick(): void {
    this.collect();
    this.since = this.clock.now();
    this.flush();
  }

  private collect(): void {
    if (this.since !== null) this.seconds += (this.clock.now() - this.since) / 1000;
  }

  private flush(): void {
    const rounded = Math.round(this.seconds * 10) / 10;
    this.seconds = 0;
    if (rounded > 0) this.report(rounded);
  }
}
