// Render-loop rules: when a frame may be skipped, the kept frame statistics, and when to lower
// the drawing resolution.

/** Idle frames redraw at most this often, to animate the rim glow. */
export const IDLE_FRAME_MS = 33;

export interface FrameState {
  moving: boolean;
  revealing: boolean;
  renderRequested: boolean;
  reducedMotion: boolean;
  /** Milliseconds since the last drawn frame. */
  sinceRender: number;
}

export function skipFrame(s: FrameState): boolean {
  if (s.moving || s.revealing || s.renderRequested) return false;
  return s.reducedMotion || s.sinceRender < IDLE_FRAME_MS;
}

/** A bounded series of figures, oldest dropped first. */
export class Series {
  private values: number[] = [];

  constructor(private readonly cap = 1200) {}

  push(value: number): void {
    this.values.push(value);
    if (this.values.length > this.cap) this.values.splice(0, this.values.length - this.cap);
  }

  get length(): number {
    return this.values.length;
  }

  snapshot(): number[] {
    return [...this.values];
  }

  clear(): void {
    this.values = [];
  }
}

export interface AdaptRules {
  /** Frames per verdict. */
  window: number;
  /** Longer intervals are a tab switch or a hiccup, not the machine's pace: not counted. */
  ignoreAboveMs: number;
  /** Counted intervals are clamped to this, so one slow frame cannot dominate a verdict. */
  clampMs: number;
  /** A mean above this lowers the resolution. */
  slowMeanMs: number;
}

export const ADAPT_RULES: AdaptRules = { window: 90, ignoreAboveMs: 250, clampMs: 100, slowMeanMs: 22 };

/**
 * Counts moving frames and says when the pixel ratio should come down. Long intervals are
 * clamped rather than dropped: on the slowest machines every frame is long, and those are the
 * ones that most need the lower resolution.
 */
export class ResolutionAdapter {
  private recent: number[] = [];

  constructor(private readonly rules: AdaptRules = ADAPT_RULES) {}

  /** Counted frames since the last verdict. */
  get counted(): number {
    return this.recent.length;
  }

  /** Records one moving frame's interval; true when the resolution should drop now. */
  record(intervalMs: number): boolean {
    if (!(intervalMs >= 0) || intervalMs > this.rules.ignoreAboveMs) return false;
    this.recent.push(Math.min(intervalMs, this.rules.clampMs));
    if (this.recent.length < this.rules.window) return false;
    const mean = this.recent.reduce((a, b) => a + b, 0) / this.recent.length;
    this.recent = [];
    return mean > this.rules.slowMeanMs;
  }

  reset(): void {
    this.recent = [];
  }
}

/** One step down, by a quarter, never below 1. */
export function lowerPixelRatio(ratio: number): number {
  return Math.max(1, ratio * 0.75);
}
