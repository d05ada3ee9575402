// Small drawing kit for the artwork generators: path helpers, the shared palette and a
// picture builder that writes compact SVG in the house style of logo-mark.svg (thick
// dark-indigo outlines, vertical gradients, a hard offset shadow instead of a filter,
// soft white highlights). Generators call `writeArt` to refresh assets/art/<name>.svg.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const INK = '#1a1140';
export const artDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'assets', 'art');

const n = (v) => String(Math.round(v * 10) / 10);

// Gradient stops, top to bottom. Picked to sit beside the logo's orange, sky and magenta cells.
export const PAL = {
  gold: ['#fff07a', '#ffc21f', '#ff9a1f'],
  orange: ['#ffd24a', '#ff8a1f'],
  sky: ['#8ff0ff', '#3a8bff'],
  blue: ['#6fb2ff', '#2f55d8'],
  magenta: ['#ff8ae0', '#a04bff'],
  pink: ['#ff9ac0', '#fc3a6f'],
  red: ['#ff8a7a', '#e8285e'],
  green: ['#b4f56e', '#3fb83a'],
  mint: ['#a8fff0', '#2fbf9f'],
  purple: ['#c78bff', '#6a2fd8'],
  gem: ['#ff8af8', '#e32ef7', '#8a0fc0'],
  silver: ['#ffffff', '#c9d3ea', '#8e9bbd'],
  steel: ['#d6def2', '#7d8cb5'],
  paper: ['#ffffff', '#dfe6ff'],
  night: ['#3a3f8f', '#1c1f52'],
  wood: ['#d98c4a', '#8c4a1f'],
  brown: ['#a86a3a', '#6a3a1a'],
  skin: ['#ffe0c2', '#f6b98a'],
  tan: ['#f0bf8c', '#c98650'],
  deep: ['#b07548', '#7a4626'],
  dark: ['#4a4f7a', '#23264a'],
  white: ['#ffffff', '#e3e9ff'],
};

// ---- path helpers (all return path data) ----
export const circ = (cx, cy, r) =>
  `M${n(cx - r)} ${n(cy)}a${n(r)} ${n(r)} 0 1 0 ${n(2 * r)} 0a${n(r)} ${n(r)} 0 1 0 ${n(-2 * r)} 0Z`;
export const ell = (cx, cy, rx, ry) =>
  `M${n(cx - rx)} ${n(cy)}a${n(rx)} ${n(ry)} 0 1 0 ${n(2 * rx)} 0a${n(rx)} ${n(ry)} 0 1 0 ${n(-2 * rx)} 0Z`;
export const rr = (x, y, w, h, r) =>
  `M${n(x + r)} ${n(y)}H${n(x + w - r)}Q${n(x + w)} ${n(y)} ${n(x + w)} ${n(y + r)}V${n(y + h - r)}` +
  `Q${n(x + w)} ${n(y + h)} ${n(x + w - r)} ${n(y + h)}H${n(x + r)}Q${n(x)} ${n(y + h)} ${n(x)} ${n(y + h - r)}` +
  `V${n(y + r)}Q${n(x)} ${n(y)} ${n(x + r)} ${n(y)}Z`;
export const poly = (pts) => 'M' + pts.map(([x, y]) => `${n(x)} ${n(y)}`).join('L') + 'Z';

// Polygon with its corners rounded by quadratic curves: friendlier than sharp joins.
export function soft(pts, r) {
  const len = pts.length;
  let d = '';
  for (let i = 0; i < len; i++) {
    const [px, py] = pts[(i - 1 + len) % len];
    const [x, y] = pts[i];
    const [nx, ny] = pts[(i + 1) % len];
    const a = Math.min(r, Math.hypot(x - px, y - py) / 2);
    const b = Math.min(r, Math.hypot(nx - x, ny - y) / 2);
    const ax = x + ((px - x) * a) / Math.hypot(px - x, py - y);
    const ay = y + ((py - y) * a) / Math.hypot(px - x, py - y);
    const bx = x + ((nx - x) * b) / Math.hypot(nx - x, ny - y);
    const by = y + ((ny - y) * b) / Math.hypot(nx - x, ny - y);
    d += `${i ? 'L' : 'M'}${n(ax)} ${n(ay)}Q${n(x)} ${n(y)} ${n(bx)} ${n(by)}`;
  }
  return d + 'Z';
}
export const starPts = (cx, cy, R, r, k = 5, rot = -90) =>
  Array.from({ length: 2 * k }, (_, i) => {
    const ang = ((rot + (i * 180) / k) * Math.PI) / 180;
    const rad = i % 2 ? r : R;
    return [cx + rad * Math.cos(ang), cy + rad * Math.sin(ang)];
  });
export const star = (cx, cy, R, r = R * 0.5, round = R * 0.12, k = 5) => soft(starPts(cx, cy, R, r, k), round);
// Pointy-top hexagon like the honeycomb cells.
export const hexPts = (cx, cy, R) =>
  Array.from({ length: 6 }, (_, i) => {
    const ang = ((-90 + i * 60) * Math.PI) / 180;
    return [cx + R * Math.cos(ang), cy + R * Math.sin(ang)];
  });
export const hex = (cx, cy, R, round = R * 0.14) => soft(hexPts(cx, cy, R), round);
// Capsule from (x1, y1) to (x2, y2): limbs, handles, rods.
export function bar(x1, y1, x2, y2, w) {
  const len = Math.hypot(x2 - x1, y2 - y1);
  const [ux, uy] = [(x2 - x1) / len, (y2 - y1) / len];
  const [px, py] = [(-uy * w) / 2, (ux * w) / 2];
  return soft([[x1 + px, y1 + py], [x2 + px, y2 + py], [x2 - px, y2 - py], [x1 - px, y1 - py]], w / 2);
}
// Four-point sparkle.
export const sparkle = (cx, cy, R) => star(cx, cy, R, R * 0.4, R * 0.06, 4);

// ---- picture builder ----
export class Pic {
  /**
   * @param {string} name file name without extension
   * @param {number} w view box width
   * @param {number} h view box height
   * @param {{stroke?: number, shadow?: number, note?: string}} opts
   */
  constructor(name, w, h, opts = {}) {
    Object.assign(this, { name, w, h });
    this.sw = opts.stroke ?? Math.round(w / 24);
    this.sh = opts.shadow ?? Math.round(w / 22);
    this.note = opts.note ?? '';
    this.defs = new Map();
    this.items = [];
    this.shadows = [];
    this.back = [];
  }
  // Registers a palette gradient (or custom stops) and returns its paint reference.
  g(key, stops = PAL[key], dir = 'v') {
    const id = dir === 'v' ? key : `${key}-${dir}`;
    if (!this.defs.has(id)) {
      const [x2, y2] = dir === 'h' ? [1, 0] : dir === 'd' ? [1, 1] : [0, 1];
      const s = stops
        .map((c, i) => `<stop offset="${n(stops.length > 1 ? i / (stops.length - 1) : 0)}" stop-color="${c}"/>`)
        .join('');
      this.defs.set(id, `<linearGradient id="${id}" x1="0" y1="0" x2="${x2}" y2="${y2}">${s}</linearGradient>`);
    }
    return `url(#${id})`;
  }
  rg(key, stops, cx = 0.5, cy = 0.4, r = 0.6) {
    if (!this.defs.has(key)) {
      const s = stops
        .map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}"${a < 1 ? ` stop-opacity="${a}"` : ''}/>`)
        .join('');
      this.defs.set(key, `<radialGradient id="${key}" cx="${cx}" cy="${cy}" r="${r}">${s}</radialGradient>`);
    }
    return `url(#${key})`;
  }
  def(id, markup) {
    this.defs.set(id, markup);
    return `url(#${id})`;
  }
  // An outlined shape that also casts the hard offset shadow.
  solid(d, fill, extra = '') {
    this.shadows.push(d);
    return this.path(d, fill, extra);
  }
  // An outlined shape without shadow (sits on another shape).
  path(d, fill, extra = '') {
    this.items.push(`<path d="${d}" fill="${fill}"${extra ? ' ' + extra : ''}/>`);
    return this;
  }
  // A flat, unoutlined detail (shading, highlights).
  flat(d, fill, opacity = 1, extra = '') {
    const op = opacity < 1 ? ` opacity="${opacity}"` : '';
    this.items.push(`<path d="${d}" fill="${fill}" stroke="none"${op}${extra ? ' ' + extra : ''}/>`);
    return this;
  }
  // An open stroke (mouths, seams).
  line(d, color = INK, width = this.sw, extra = '') {
    this.items.push(`<path d="${d}" fill="none" stroke="${color}" stroke-width="${n(width)}"${extra ? ' ' + extra : ''}/>`);
    return this;
  }
  shine(cx, cy, rx, ry, rot = -30, opacity = 0.55) {
    this.items.push(
      `<ellipse cx="${n(cx)}" cy="${n(cy)}" rx="${n(rx)}" ry="${n(ry)}" fill="#fff" stroke="none" opacity="${opacity}"${rot ? ` transform="rotate(${rot} ${n(cx)} ${n(cy)})"` : ''}/>`,
    );
    return this;
  }
  raw(markup) {
    this.items.push(markup);
    return this;
  }
  // Markup drawn behind the shadow (backgrounds of scenes).
  under(markup) {
    this.back.push(markup);
    return this;
  }
  // Opens/closes a transformed group around the following items.
  open(attrs) {
    this.items.push(`<g ${attrs}>`);
    this.shadows.push(`<g ${attrs}>`);
    return this;
  }
  close() {
    this.items.push('</g>');
    this.shadows.push('</g>');
    return this;
  }
  toString() {
    const shadow = this.shadows.length
      ? `<g fill="${INK}" stroke="${INK}" stroke-width="${this.sw}" stroke-linejoin="round" opacity="0.55" transform="translate(0 ${this.sh})">` +
        this.shadows.map((d) => (d.startsWith('<') ? d : `<path d="${d}"/>`)).join('') +
        '</g>\n'
      : '';
    const defs = this.defs.size ? `<defs>${[...this.defs.values()].join('')}</defs>\n` : '';
    return (
      `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${this.w} ${this.h}" width="${this.w}" height="${this.h}">\n` +
      `<!-- ${this.note} Drawn by scripts/${this.source}; edit there and re-run. -->\n` +
      defs +
      this.back.join('\n') +
      (this.back.length ? '\n' : '') +
      shadow +
      `<g stroke="${INK}" stroke-width="${this.sw}" stroke-linejoin="round" stroke-linecap="round">\n` +
      this.items.join('\n') +
      '\n</g>\n</svg>\n'
    );
  }
}

export function writeArt(pic, source) {
  pic.source = source;
  writeFileSync(join(artDir, `${pic.name}.svg`), pic.toString());
}
