// How the view fits a host of a given size: camera distance, plane scale, sphere and build radius.

export const FOV_DEG = 40;
export const TILT = 0.28;
export const MAX_PIXEL_RATIO = 2;

export interface Sizing {
  width: number;
  height: number;
  /** Camera distance from the sphere's top. */
  dist: number;
  /** Screen pixels per plane unit at the screen centre. */
  pxPerUnit: number;
  sphereR: number;
  /** Rings built around the centre cell. */
  radius: number;
}

const clamp = (v: number, lo: number, hi: number): number => Math.min(hi, Math.max(lo, v));
const TAN_HALF_FOV = Math.tan(((FOV_DEG / 2) * Math.PI) / 180);

export function sizeFor(clientWidth: number, clientHeight: number): Sizing {
  const width = Math.max(1, clientWidth);
  const height = Math.max(1, clientHeight);
  // One plane unit is 74 px on mid-sized screens; short ones see more, tall ones zoom in.
  const dist = clamp(height / (148 * TAN_HALF_FOV), 11, 22);
  const pxPerUnit = height / (2 * dist * TAN_HALF_FOV);
  const halfW = width / pxPerUnit / 2;
  const halfH = height / pxPerUnit / 2;
  const sphereR = Math.min(24, Math.max(15.4, 2.4 * halfW, 1.6 * halfH));
  const radius = clamp(Math.ceil(Math.max((halfW + 1.2) / Math.sqrt(3), (halfH + 1.5) / 1.5) + 1.5), 6, 9);
  return { width, height, dist, pxPerUnit, sphereR, radius };
}

/** The camera sits tilted `TILT` below the vertical, looking at the sphere's top. */
export function cameraPosition(dist: number): [number, number, number] {
  return [0, -Math.sin(TILT) * dist, Math.cos(TILT) * dist];
}

export function initialPixelRatio(devicePixelRatio: number | undefined): number {
  return Math.min(devicePixelRatio || 1, MAX_PIXEL_RATIO);
}
