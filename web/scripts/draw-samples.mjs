// Draws the pictures of the built-in sample catalogue (demo games for offline and design
// work): one full-bleed square icon per game, a portrait screenshot, a landscape key art,
// and the made-game stand-in icon sample-space-cat (shipped as PNG).
import { INK, Pic, bar, circ, ell, hex, poly, rr, soft, sparkle, star, writeArt } from './art-kit.mjs';

const SRC = 'draw-samples.mjs';
const pics = [];

// Square game icon: a full-bleed gradient with a faint honeycomb cell behind the motif.
function icon(slug, note, bg) {
  const p = new Pic(`sample-${slug}`, 256, 256, { stroke: 9, shadow: 9, note: `Sample game icon: ${note}.` });
  p.under(`<rect width="256" height="256" fill="${p.g(`bg-${slug}`, bg, 'd')}"/>`);
  p.under(`<path d="${hex(128, 132, 150, 20)}" fill="#fff" opacity="0.1"/>`);
  pics.push(p);
  return p;
}
const cloud = (p, x, y, s) =>
  p.path(
    `M${x - 40 * s} ${y + 16 * s}C${x - 50 * s} ${y - 4 * s} ${x - 24 * s} ${y - 16 * s} ${x - 10 * s} ${y - 6 * s}C${x} ${y - 30 * s} ${x + 36 * s} ${y - 24 * s} ${x + 36 * s} ${y - 4 * s}C${x + 56 * s} ${y - 6 * s} ${x + 58 * s} ${y + 16 * s} ${x + 40 * s} ${y + 16 * s}Z`,
    '#fff',
    `stroke-width="${Math.max(4, 7 * s)}"`,
  );
const coin = (p, x, y, r) => {
  p.solid(circ(x, y, r), p.g('gold'));
  p.flat(star(x, y, r * 0.5), '#fff6bf');
};
const ship = (p, x, y, s = 1) => {
  p.solid(soft([[x - 40 * s, y + 50 * s], [x, y + 36 * s], [x + 40 * s, y + 50 * s], [x + 36 * s, y + 70 * s], [x - 36 * s, y + 70 * s]], 6), p.g('red'));
  p.solid(`M${x} ${y - 60 * s}C${x + 22 * s} ${y - 40 * s} ${x + 30 * s} ${y} ${x + 26 * s} ${y + 62 * s}H${x - 26 * s}C${x - 30 * s} ${y} ${x - 22 * s} ${y - 40 * s} ${x} ${y - 60 * s}Z`, p.g('white'));
  p.path(ell(x, y - 4 * s, 12 * s, 18 * s), p.g('sky'), 'stroke-width="5"');
  p.solid(soft([[x - 16 * s, y + 70 * s], [x + 16 * s, y + 70 * s], [x, y + 98 * s]], 5), p.g('orange'));
  p.shine(x - 10 * s, y - 24 * s, 4 * s, 12 * s, 10, 0.7);
};

{
  const p = icon('bubble-pop', 'Bubble Pop, puzzle', ['#7ce3ff', '#3a7bff']);
  for (const [x, y, r, c] of [[92, 150, 62, 'pink'], [176, 100, 48, 'green'], [178, 188, 36, 'gold'], [70, 62, 26, 'magenta']]) {
    p.solid(circ(x, y, r), p.g(c));
    p.shine(x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.15, -35, 0.8);
    p.flat(circ(x + r * 0.45, y + r * 0.35, r * 0.08), '#fff', 0.7);
  }
  p.solid(sparkle(214, 38, 20), '#fff', 'stroke-width="5"');
}
{
  const p = icon('gem-swap', 'Gem Swap, puzzle', ['#a04bff', '#3a1a8f']);
  p.solid(soft([[42, 92], [70, 60], [114, 60], [142, 92], [92, 150]], 8), p.g('gem'));
  p.solid(soft([[120, 158], [144, 132], [186, 132], [210, 158], [165, 214]], 8), p.g('sky'));
  p.line('M46 92H138M92 150L78 92L92 62L106 92Z', INK, 4);
  p.line('M124 158H206M165 212L152 158L165 134L178 158Z', INK, 4);
  const arc1 = 'M170 62Q214 74 206 112';
  const arc2 = 'M86 196Q44 186 50 148';
  for (const a of [arc1, arc2]) p.line(a, INK, 20).line(a, '#fff', 9);
  p.solid(soft([[192, 108], [220, 108], [206, 130]], 4), '#fff');
  p.solid(soft([[36, 152], [64, 152], [50, 130]], 4), '#fff');
}
{
  const p = icon('sky-dash', 'Sky Dash, runner', ['#bff4ff', '#5cc2ff']);
  cloud(p, 70, 200, 1.1);
  cloud(p, 190, 60, 0.8);
  p.solid(soft([[36, 150], [220, 70], [120, 196]], 8), p.g('white'));
  p.path(soft([[120, 196], [220, 70], [126, 156]], 6), p.g('steel'));
  p.line('M30 110H70M20 136H56M44 84H84', '#fff', 8);
  coin(p, 196, 178, 20);
  coin(p, 226, 140, 14);
}
{
  const p = icon('turbo-kart', 'Turbo Kart, racing', ['#ffd24a', '#ff6a1f']);
  p.line('M18 112H60M10 140H48M24 168H64', '#fff', 9);
  p.solid(soft([[58, 172], [70, 126], [150, 120], [214, 150], [226, 176], [58, 186]], 14), p.g('red'));
  p.solid(circ(140, 100, 30), p.g('sky'));
  p.path(rr(122, 90, 44, 18, 9), p.g('night'), 'stroke-width="6"');
  for (const x of [86, 196]) {
    p.solid(circ(x, 190, 28), p.g('dark'));
    p.path(circ(x, 190, 11), p.g('steel'), 'stroke-width="6"');
  }
  p.flat(rr(170, 146, 36, 10, 5), '#fff', 0.6);
  p.shine(128, 86, 9, 5, -30, 0.8);
}
{
  const p = icon('star-blaster', 'Star Blaster, shooter', ['#3a3f8f', '#0b0d2a']);
  for (const [x, y] of [[40, 50], [210, 40], [30, 200], [220, 210], [120, 24]]) p.flat(circ(x, y, 3), '#fff', 0.8);
  p.line('M108 92V28M148 92V28', '#7cf0ff', 8);
  ship(p, 128, 140, 1);
  p.solid(ell(70, 64, 30, 20), p.g('green'));
  p.solid(ell(70, 50, 16, 12), p.g('sky'));
  p.flat(circ(60, 68, 4), INK).flat(circ(70, 70, 4), INK).flat(circ(80, 68, 4), INK);
  p.solid(star(196, 58, 30, 17, 2, 8), p.g('gold'), 'stroke-width="6"');
}
{
  const p = icon('hex-hopper', 'Hex Hopper, platformer', ['#b4f56e', '#2f9a3a']);
  for (const [x, y] of [[60, 210], [196, 176]]) {
    p.solid(`M${x - 50} ${y}L${x - 30} ${y - 22}H${x + 30}L${x + 50} ${y}L${x + 30} ${y + 22}H${x - 30}Z`, p.g('wood'));
    p.path(`M${x - 46} ${y - 4}L${x - 30} ${y - 22}H${x + 30}L${x + 46} ${y - 4}Z`, p.g('green'), 'stroke-width="6"');
  }
  p.line('M66 176Q100 60 150 100', '#fff', 7, 'stroke-dasharray="2 16" opacity="0.9"');
  p.solid(bar(140, 112, 120, 134, 14), p.g('orange'));
  p.solid(bar(154, 112, 170, 138, 14), p.g('orange'));
  p.solid(hex(148, 80, 44, 10), p.g('gold'));
  p.flat(circ(136, 72, 9), '#fff').flat(circ(162, 72, 9), '#fff').flat(circ(138, 70, 4.5), INK).flat(circ(164, 70, 4.5), INK);
  p.path('M136 92Q149 108 162 92Z', '#7a1f3d', 'stroke-width="5"');
  p.shine(126, 52, 9, 4, -30, 0.7);
}
{
  const p = icon('block-tower', 'Block Tower, arcade', ['#7cf0d6', '#1f8fa0']);
  const blocks = [[68, 196, 'red'], [112, 196, 'blue'], [156, 196, 'gold'], [90, 152, 'green'], [134, 152, 'magenta'], [112, 108, 'orange']];
  for (const [x, y, c] of blocks) {
    p.solid(rr(x - 22, y - 22, 44, 44, 8), p.g(c));
    p.flat(rr(x - 14, y - 16, 28, 7, 3.5), '#fff', 0.5);
  }
  p.open('transform="rotate(14 150 52)"');
  p.solid(rr(128, 30, 44, 44, 8), p.g('sky'));
  p.close();
  p.line('M150 84V98', '#fff', 6, 'stroke-dasharray="4 8"');
  p.solid(sparkle(210, 118, 18), '#fff', 'stroke-width="5"');
}
{
  const p = icon('goal-kick', 'Goal Kick, sports', ['#7ee05a', '#2f8f3a']);
  p.under('<path d="M0 170H256" stroke="#fff" stroke-width="6" opacity="0.6"/>');
  p.path('M26 150V40H230V150', 'none', 'stroke="#fff" stroke-width="10"');
  p.line('M26 40L56 64H200L230 40M56 64V150M200 64V150M90 64V150M128 64V150M166 64V150M56 100H200', '#fff', 3, 'opacity="0.6"');
  p.solid(circ(128, 170, 52), p.g('white'));
  p.path(soft(
    Array.from({ length: 5 }, (_, i) => [128 + 20 * Math.cos(((i * 72 - 90) * Math.PI) / 180), 170 + 20 * Math.sin(((i * 72 - 90) * Math.PI) / 180)]),
    3,
  ), INK, 'stroke-width="4"');
  for (let i = 0; i < 5; i++) {
    const a = ((i * 72 - 90) * Math.PI) / 180;
    p.line(`M${128 + 20 * Math.cos(a)} ${170 + 20 * Math.sin(a)}L${128 + 44 * Math.cos(a)} ${170 + 44 * Math.sin(a)}`, INK, 5);
  }
  p.shine(108, 146, 12, 6, -35, 0.8);
  p.line('M40 214H80M30 236H64', '#fff', 8, 'opacity="0.8"');
}
{
  const p = icon('word-bee', 'Word Bee, word', ['#fff07a', '#ffb21f']);
  // Letter tiles: strokes drawn as paths so no font is needed.
  for (const [x, y, rot, d] of [
    [72, 168, -8, 'M-16 18L0 -18L16 18M-9 6H9'],
    [134, 178, 6, 'M-12 -18V18M-12 -18H4Q16 -18 16 -8Q16 0 4 0H-12M4 0Q18 0 18 9Q18 18 4 18H-12'],
    [194, 162, -4, 'M16 -12Q10 -18 2 -18Q-16 -18 -16 0Q-16 18 2 18Q10 18 16 12'],
  ]) {
    p.open(`transform="translate(${x} ${y}) rotate(${rot})"`);
    p.solid(rr(-30, -30, 60, 60, 12), p.g('paper'));
    p.line(d, INK, 9);
    p.close();
  }
  // The bee.
  p.path(ell(110, 58, 20, 26), '#dff6ff', 'stroke-width="6" opacity="0.9" transform="rotate(-30 110 58)"');
  p.path(ell(140, 56, 20, 26), '#dff6ff', 'stroke-width="6" opacity="0.9" transform="rotate(30 140 56)"');
  p.solid(ell(128, 92, 40, 30), p.g('gold'));
  p.line('M118 64Q126 92 118 120M140 64Q148 92 140 120', INK, 9);
  p.flat(circ(158, 86, 6), INK).flat(circ(156, 84, 2.4), '#fff');
  p.line('M160 100Q154 106 148 102', INK, 4);
}
{
  const p = icon('pirate-cove', 'Pirate Cove, adventure', ['#7ce3ff', '#2f55d8']);
  p.under('<path d="M0 190Q32 176 64 190T128 190T192 190T256 190V256H0Z" fill="#fff" opacity="0.25"/>');
  for (const [x, y, r] of [[84, 70, 16], [118, 52, 18], [156, 66, 15], [176, 90, 12]]) coin(p, x, y, r);
  p.solid(rr(46, 118, 164, 96, 14), p.g('wood'));
  p.solid('M46 128C46 84 82 70 128 70C174 70 210 84 210 128Z', p.g('wood'));
  p.path(rr(46, 116, 164, 18, 6), p.g('gold'), 'stroke-width="6"');
  for (const x of [80, 176]) p.path(rr(x - 8, 74, 16, 140, 4), p.g('gold'), 'stroke-width="6"');
  p.path(rr(114, 124, 28, 34, 8), p.g('steel'), 'stroke-width="6"');
  p.flat(circ(128, 138, 5), INK);
  p.shine(76, 92, 16, 6, -10, 0.4);
}
{
  const p = icon('snake-loop', 'Snake Loop, arcade', ['#2f9a3a', '#0f4f2a']);
  p.under(
    Array.from({ length: 16 }, (_, i) => `<rect x="${(i % 4) * 64 + ((i >> 2) % 2) * 32}" y="${(i >> 2) * 64}" width="32" height="64" fill="#fff" opacity="0.05"/>`).join(''),
  );
  const body = 'M60 206C30 206 30 160 60 160H180C220 160 220 100 180 100H96C66 100 66 56 96 56H150';
  p.line(body, INK, 44).line(body, '#7ee05a', 30);
  p.line(body, '#c9ff8a', 8, 'stroke-dasharray="2 22" opacity="0.8"');
  p.solid(ell(160, 56, 28, 22), p.g('green'));
  p.flat(circ(166, 46, 7), '#fff').flat(circ(168, 46, 3.5), INK);
  p.line('M186 60L200 62M200 62L208 56M200 62L208 68', '#fc3a6f', 4);
  p.solid(circ(204, 206, 24), p.g('red'));
  p.solid('M204 182Q214 164 228 168Q218 182 204 182Z', p.g('green'));
  p.shine(196, 198, 7, 4, -35, 0.8);
}

// The made-game stand-in: a cat in a space helmet.
{
  const p = new Pic('sample-space-cat', 256, 256, { stroke: 9, shadow: 9, note: 'Made sample game icon: a cat in space.' });
  p.under(`<rect width="256" height="256" fill="${p.g('bg-cat', ['#3a3f8f', '#160f3a'], 'd')}"/>`);
  p.under(
    [[30, 40], [220, 30], [200, 220], [40, 210], [130, 20], [236, 130]]
      .map(([x, y], i) => `<circle cx="${x}" cy="${y}" r="${2 + (i % 2)}" fill="#fff" opacity="0.8"/>`)
      .join(''),
  );
  p.under(`<circle cx="214" cy="196" r="44" fill="#ff8a1f" opacity="0.5"/>`);
  p.solid(soft([[74, 112], [84, 54], [118, 92]], 8), p.g('orange'));
  p.solid(soft([[182, 112], [172, 54], [138, 92]], 8), p.g('orange'));
  p.solid(ell(128, 140, 70, 60), p.g('orange'));
  p.flat(soft([[84, 100], [88, 70], [108, 92]], 4), '#ff9ac0', 0.8).flat(soft([[172, 100], [168, 70], [148, 92]], 4), '#ff9ac0', 0.8);
  p.line('M112 92L116 110M128 88V108M144 92L140 110', '#c45a00', 6);
  for (const x of [102, 154]) {
    p.path(ell(x, 140, 14, 17), '#fff', 'stroke-width="5"');
    p.flat(circ(x + 3, 143, 9), INK).flat(circ(x, 138, 3.5), '#fff');
  }
  p.flat(soft([[120, 160], [136, 160], [128, 170]], 3), '#fc3a6f');
  p.line('M116 176Q122 182 128 174Q134 182 140 176', INK, 5);
  p.line('M66 160H94M68 174L94 168M190 160H162M188 174L162 168', INK, 4);
  p.path(circ(128, 138, 104), p.rg('catglass', [[0, '#bff4ff', 0.05], [0.8, '#8fe6ff', 0.18], [1, '#3a8bff', 0.5]]));
  p.line('M46 110C56 74 84 48 118 40', '#fff', 14, 'opacity="0.7"');
  p.solid(rr(70, 228, 116, 26, 13), p.g('steel'));
  pics.push(p);
}

// A portrait screenshot of Sky Dash.
{
  const p = new Pic('sample-sky-dash-shot', 360, 640, { stroke: 8, shadow: 8, note: 'Sample screenshot: Sky Dash in play.' });
  p.under(`<rect width="360" height="640" fill="${p.g('bg-shot', ['#5cc2ff', '#bff4ff'])}"/>`);
  cloud(p, 80, 150, 1.3);
  cloud(p, 280, 300, 1);
  cloud(p, 110, 470, 1.1);
  // Score bar.
  p.solid(rr(20, 24, 150, 48, 24), p.g('night'));
  coin(p, 46, 48, 16);
  p.line('M80 42L86 36V60M104 42Q104 36 111 36Q118 36 118 42Q118 48 104 60H119M139 36Q130 36 130 48Q130 60 139 60Q148 60 148 48Q148 36 139 36Z', '#fff', 6);
  p.solid(rr(268, 24, 72, 48, 24), p.g('night'));
  p.line('M292 38V58M316 38V58', '#fff', 9);
  // Floating platforms and coins.
  for (const [x, y, w] of [[40, 560, 140], [210, 440, 120], [60, 330, 110], [220, 210, 110]]) {
    p.solid(rr(x, y, w, 28, 14), p.g('green'));
    p.flat(rr(x + 12, y + 6, w - 24, 6, 3), '#fff', 0.5);
  }
  for (const [x, y] of [[250, 400], [280, 400], [100, 290], [130, 290], [260, 170]]) coin(p, x, y, 12);
  // The player jumping.
  p.solid(bar(160, 520, 146, 546, 14), p.g('orange'));
  p.solid(bar(176, 520, 196, 540, 14), p.g('orange'));
  p.solid(hex(168, 488, 40, 9), p.g('gold'));
  p.flat(circ(156, 480, 8), '#fff').flat(circ(180, 480, 8), '#fff').flat(circ(159, 478, 4), INK).flat(circ(183, 478, 4), INK);
  p.path('M156 498Q168 512 180 498Z', '#7a1f3d', 'stroke-width="5"');
  p.line('M120 540Q110 500 140 470', '#fff', 6, 'stroke-dasharray="2 12"');
  p.solid(sparkle(300, 120, 22), '#fff', 'stroke-width="5"');
  pics.push(p);
}

// Landscape key art of Star Blaster.
{
  const p = new Pic('sample-star-blaster-key', 640, 360, { stroke: 9, shadow: 9, note: 'Sample key art: Star Blaster.' });
  p.under(`<rect width="640" height="360" fill="${p.g('bg-key', ['#2a2f7a', '#0b0d2a'])}"/>`);
  p.under(`<circle cx="520" cy="300" r="150" fill="#a04bff" opacity="0.45"/><circle cx="90" cy="60" r="90" fill="#3a8bff" opacity="0.3"/>`);
  p.under(
    Array.from({ length: 24 }, (_, i) => `<circle cx="${(i * 137) % 640}" cy="${(i * 89) % 360}" r="${1.5 + (i % 3)}" fill="#fff" opacity="0.75"/>`).join(''),
  );
  // A ringed planet.
  p.solid(circ(120, 110, 52), p.g('pink'));
  p.line('M40 134Q120 74 200 86', INK, 18).line('M40 134Q120 74 200 86', '#ffd24a', 8);
  p.shine(100, 86, 14, 7, -30, 0.6);
  // Aliens in formation, the middle one hit.
  for (const [x, y, c] of [[350, 76, 'green'], [470, 48, 'mint'], [590, 76, 'green']]) {
    p.solid(ell(x, y, 38, 26), p.g(c));
    p.solid(ell(x, y - 18, 20, 15), p.g('sky'));
    p.flat(circ(x - 13, y + 4, 5), INK).flat(circ(x, y + 7, 5), INK).flat(circ(x + 13, y + 4, 5), INK);
  }
  p.line('M452 140V80M488 140V80', '#7cf0ff', 9);
  ship(p, 470, 200, 1.05);
  p.solid(star(470, 62, 34, 19, 2, 8), p.g('gold'), 'stroke-width="6"');
  // Title lettering "STAR" drawn as strokes.
  p.open('transform="translate(40 232) scale(1.25)"');
  const title = 'M52 0Q52 -18 30 -18Q8 -18 8 -2Q8 12 30 14Q54 16 54 32Q54 50 30 50Q6 50 4 32M74 -18H130M102 -18V50M144 50L170 -18L196 50M154 26H186M214 50V-18H240Q262 -18 262 2Q262 20 240 20H214M242 20L264 50';
  p.line(title, INK, 26).line(title, p.g('gold'), 14);
  p.close();
  pics.push(p);
}

for (const p of pics) writeArt(p, SRC);
console.log(`samples: ${pics.length} written`);
