// How the plane moves under the pointer, the wheel and the keys: `pan` is the plane point under
// the screen centre, and whenever motion comes to rest it sits exactly on a cell centre.
import type { Clock } from '../base/clock';
import { nearestCentre, type Axial, type Point } from './hex';

export const DRAG_THRESHOLD_PX = 7;
export const TAP_MS = 500;
export const REST_BEFORE_RELEASE_MS = 90;
export const FLING_SPEED = 2.5;
export const COAST_DECAY = 3.6;
export const COAST_STOP_SPEED = 1.6;
export const LOOK_AHEAD_S = 0.25;
export const EASE_RATE = 15;
export const ARRIVED_SQ = 1e-6;
export const COASTING_SQ = 1e-4;
export const WHEEL_LINE_PX = 16;

export interface Press {
  id: number;
  x: number;
  y: number;
  t: number;
  sx: number;
  sy: number;
  st: number;
  moved: boolean;
}

/** What the motion needs from its view. */
export interface MotionHost {
  readonly reducedMotion: boolean;
  /** Screen pixels per plane unit at the screen centre. */
  pxPerUnit(): number;
  /** Keeps build centre and focus in step with `pan`; settled when the motion came to rest. */
  afterMove(settled: boolean): void;
  requestRender(): void;
}

export class PanMotion {
  pan: Point = { x: 0, y: 0 };
  vel: Point = { x: 0, y: 0 };
  target: Point | null = null;
  dragging: Press | null = null;

  constructor(
    private readonly host: MotionHost,
    private readonly clock: Pick<Clock, 'now'>,
  ) {}

  get coasting(): boolean {
    return this.vel.x * this.vel.x + this.vel.y * this.vel.y > COASTING_SQ;
  }

  /** No press, no coasting, no easing. */
  get still(): boolean {
    return !this.dragging && !this.target && !this.coasting;
  }

  /** Starts a press; false when another pointer is already pressing. */
  press(id: number, x: number, y: number): boolean {
    if (this.dragging) return false;
    const t = this.clock.now();
    this.dragging = { id, x, y, t, sx: x, sy: y, st: t, moved: false };
    this.vel = { x: 0, y: 0 };
    this.target = null;
    return true;
  }

  /** A move of the pressing pointer; with no button held the release was lost, so it cancels. */
  move(id: number, x: number, y: number, buttons = 1): void {
    const press = this.dragging;
    if (!press || press.id !== id) return;
    if (buttons === 0) return this.cancel(id);
    if (!press.moved) {
      if (Math.hypot(x - press.sx, y - press.sy) < DRAG_THRESHOLD_PX) return;
      press.moved = true;
    }
    const now = this.clock.now();
    const scale = this.host.pxPerUnit();
    const ux = (x - press.x) / scale;
    const uy = (y - press.y) / scale;
    this.pan.x -= ux;
    this.pan.y += uy;
    const s = Math.max(1, now - press.t) / 1000;
    this.vel = { x: 0.6 * this.vel.x + 0.4 * (-ux / s), y: 0.6 * this.vel.y + 0.4 * (uy / s) };
    press.x = x;
    press.y = y;
    press.t = now;
    this.host.requestRender();
  }

  /** Ends the press; returns the release point when the press was a tap. */
  release(id: number, x: number, y: number): Point | null {
    const press = this.dragging;
    if (!press || press.id !== id) return null;
    this.dragging = null;
    const now = this.clock.now();
    if (!press.moved && now - press.st < TAP_MS) {
      this.vel = { x: 0, y: 0 };
      this.host.requestRender();
      return { x, y };
    }
    if (now - press.t > REST_BEFORE_RELEASE_MS) this.vel = { x: 0, y: 0 };
    if (this.host.reducedMotion || Math.hypot(this.vel.x, this.vel.y) < FLING_SPEED) {
      this.vel = { x: 0, y: 0 };
      const centre = nearestCentre(this.pan);
      if (this.host.reducedMotion) this.jump(centre);
      else this.target = centre;
    }
    this.host.requestRender();
    return null;
  }

  /** The press ended without a release; the velocity stays, so a fast drag still coasts. */
  cancel(id: number): void {
    if (!this.dragging || this.dragging.id !== id) return;
    this.dragging = null;
    this.target = nearestCentre(this.pan);
    this.host.requestRender();
  }

  /** A wheel step; line deltas (mode 1) are 16 px each. Shift turns vertical into sideways. */
  wheel(deltaX: number, deltaY: number, deltaMode: number, shift: boolean): void {
    const factor = (deltaMode === 1 ? WHEEL_LINE_PX : 1) / this.host.pxPerUnit();
    this.vel = { x: 0, y: 0 };
    if (shift) this.pan.x += (deltaX + deltaY) * factor;
    else {
      this.pan.x += deltaX * factor;
      this.pan.y -= deltaY * factor;
    }
    this.target = nearestCentre(this.pan);
    this.host.afterMove(false);
    this.host.requestRender();
  }

  /** Moves to a point: at once when asked or with reduced motion, else easing there. */
  goTo(point: Point, immediate: boolean): void {
    this.vel = { x: 0, y: 0 };
    if (immediate || this.host.reducedMotion) this.jump(point);
    else this.target = { ...point };
    this.host.requestRender();
  }

  /** One animation frame of dt seconds (at most 0.05); true while the pan is changing. */
  step(dt: number): boolean {
    if (this.dragging) {
      if (!this.dragging.moved) return false;
      this.host.afterMove(false);
      return true;
    }
    if (this.coasting) {
      this.pan.x += this.vel.x * dt;
      this.pan.y += this.vel.y * dt;
      const decay = Math.exp(-COAST_DECAY * dt);
      this.vel = { x: this.vel.x * decay, y: this.vel.y * decay };
      if (Math.hypot(this.vel.x, this.vel.y) < COAST_STOP_SPEED) {
        this.target = nearestCentre({ x: this.pan.x + LOOK_AHEAD_S * this.vel.x, y: this.pan.y + LOOK_AHEAD_S * this.vel.y });
        this.vel = { x: 0, y: 0 };
      }
      this.host.afterMove(false);
      return true;
    }
    const target = this.target;
    if (target) {
      const k = 1 - Math.exp(-EASE_RATE * dt);
      this.pan.x += (target.x - this.pan.x) * k;
      this.pan.y += (target.y - this.pan.y) * k;
      const dx = target.x - this.pan.x;
      const dy = target.y - this.pan.y;
      if (dx * dx + dy * dy < ARRIVED_SQ) {
        this.pan.x = target.x;
        this.pan.y = target.y;
        this.target = null;
        this.host.afterMove(true);
        this.host.requestRender();
        return false;
      }
      this.host.afterMove(false);
      return true;
    }
    return false;
  }

  private jump(point: Point): void {
    this.pan.x = point.x;
    this.pan.y = point.y;
    this.target = null;
    this.host.afterMove(true);
  }
}

/** The arrow keys' cell steps; Up and Down alternate sides by row so they keep one column. */
export function keyStep(key: string, row: number): Axial | null {
  const even = row % 2 === 0;
  switch (key) {
    case 'ArrowRight':
      return { q: 1, r: 0 };
    case 'ArrowLeft':
      return { q: -1, r: 0 };
    case 'ArrowUp':
      return even ? { q: 0, r: -1 } : { q: 1, r: -1 };
    case 'ArrowDown':
      return even ? { q: -1, r: 1 } : { q: 0, r: 1 };
    default:
      return null;
  }
}
