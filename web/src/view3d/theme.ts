// Rim colours from the page's theme: only six-digit hex values are taken.

/** The colour as 0..1 channels, or null when it is not a six-digit hex value. */
export function parseHexColour(value: string): [number, number, number] | null {
  const match = /^#?([0-9a-f]{6})$/i.exec(value.trim());
  if (!match) return null;
  const n = Number.parseInt(match[1], 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
}
