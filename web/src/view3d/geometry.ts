// One cell's base shape: three hexagon fans stacked by z (0 shadow, 1 rim, 2 face), pointy top.

export const FACE_INSET = 0.93;
const LAYER_RADII = [1, 1, FACE_INSET];

export interface CellShape {
  positions: Float32Array;
  indices: Uint16Array;
}

export function cellShape(): CellShape {
  const positions: number[] = [];
  const indices: number[] = [];
  LAYER_RADII.forEach((radius, part) => {
    const base = positions.length / 3;
    positions.push(0, 0, part);
    for (let k = 0; k < 6; k++) {
      const angle = ((90 + 60 * k) * Math.PI) / 180;
      positions.push(radius * Math.cos(angle), radius * Math.sin(angle), part);
    }
    for (let k = 0; k < 6; k++) indices.push(base, base + 1 + k, base + 1 + ((k + 1) % 6));
  });
  return { positions: new Float32Array(positions), indices: new Uint16Array(indices) };
}
