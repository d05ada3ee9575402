// Byte ranges of a file cut into numbered parts of a fixed size (the last may be shorter).

export interface FilePart {
  /** Numbered from 1. */
  n: number;
  start: number;
  /** Exclusive. */
  end: number;
}

export function splitParts(size: number, partSize: number): FilePart[] {
  if (!(partSize > 0)) throw new RangeError(`part size must be positive, got ${partSize}`);
  const parts: FilePart[] = [];
  for (let n = 1, start = 0; start < size; n += 1, start += partSize) {
    parts.push({ n, start, end: Math.min(size, start + partSize) });
  }
  return parts;
}
