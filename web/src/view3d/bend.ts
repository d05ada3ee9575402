// The plane wrapped onto the top of a sphere (an azimuthal equidistant wrap): distances from the
// touching point are kept along great circles. Picking uses the inverse.
import type { Point } from './hex';

export interface Vec3 {
  x: number;
  y: number;
  z: number;
}

/** The 3D point of plane offset (x, y), lifted `lift` along the sphere's outward normal. */
export function bend(x: number, y: number, lift = 0, R = 7): Vec3 {
  const d = Math.hypot(x, y);
  const theta = d / R;
  const [dx, dy] = d <= 1e-6 ? [1, 0] : [x / d, y / d];
  const s = Math.sin(theta);
  const c = Math.cos(theta);
  return {
    x: dx * R * s + lift * dx * s,
    y: dy * R * s + lift * dy * s,
    z: R * (c - 1) + lift * c,
  };
}

/** The plane offset of a point on the sphere's surface (the inverse of `bend` without lift). */
export function unbend(hit: Vec3, R: number): Point {
  const theta = Math.acos(Math.min(1, Math.max(-1, (hit.z + R) / R)));
  const u = Math.hypot(hit.x, hit.y);
  if (u < 1e-6) return { x: 0, y: 0 };
  return { x: (hit.x / u) * R * theta, y: (hit.y / u) * R * theta };
}
