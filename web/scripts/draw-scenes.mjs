// Draws the character and scene artwork: the honeycomb-cell mascot in its two poses, the
// in-game back button, the unicorn mount and the four genre pictures of the make flow.
import { INK, Pic, bar, circ, ell, hex, poly, rr, soft, sparkle, star, writeArt } from './art-kit.mjs';

const SRC = 'draw-scenes.mjs';
const pics = [];

// ---- mascot: a living honeycomb cell ----
function mascotBody(p, tilt) {
  p.open(`transform="rotate(${tilt} 128 140)"`);
  p.solid(ell(100, 226, 22, 13), p.g('orange2', ['#ff9a1f', '#d9560f']));
  p.solid(ell(156, 226, 22, 13), p.g('orange2', ['#ff9a1f', '#d9560f']));
  p.solid(hex(128, 134, 90, 18), p.g('gold'));
  p.flat(hex(128, 134, 66, 14), '#fff', 0.18);
  p.shine(84, 84, 18, 8, -30, 0.6);
}
{
  const p = new Pic('mascot-think', 256, 256, { stroke: 7, shadow: 7, note: 'Mascot, thinking: empty and error states.' });
  mascotBody(p, -6);
  p.solid(bar(58, 150, 40, 190, 20), p.g('gold'));
  for (const x of [106, 156]) {
    p.path(ell(x, 124, 17, 21), '#fff', 'stroke-width="5"');
    p.flat(circ(x + 6, 114, 10), INK).flat(circ(x + 3, 110, 4), '#fff');
  }
  p.line('M90 92Q104 84 118 90', INK, 6).line('M144 86Q160 80 172 90', INK, 6);
  p.line('M112 166Q122 160 132 166Q142 172 150 164', INK, 6);
  p.flat(ell(88, 152, 12, 7), '#ff6f8f', 0.45).flat(ell(176, 150, 12, 7), '#ff6f8f', 0.45);
  p.close();
  // Hand at the chin.
  p.solid(bar(206, 204, 150, 200, 20), p.g('gold'));
  p.solid(circ(138, 196, 17), p.g('gold'));
  p.path(bar(128, 188, 130, 170, 11), p.g('gold'), 'stroke-width="6"');
  // Question mark.
  const q = 'M196 46Q196 20 220 20Q244 20 244 42Q244 58 226 64Q220 68 220 78';
  p.line(q, INK, 24).line(q, '#fff', 12);
  p.solid(circ(220, 100, 9), '#fff');
  p.solid(sparkle(36, 42, 14), p.g('sky'));
  pics.push(p);
}
{
  const p = new Pic('mascot-cheer', 256, 256, { stroke: 7, shadow: 7, note: 'Mascot, cheering: success and empty-but-happy states.' });
  for (const [x, y, r, c] of [[30, 60, 8, 'pink'], [224, 78, 7, 'sky'], [44, 150, 6, 'green'], [218, 168, 7, 'magenta']])
    p.solid(rr(x - r, y - r / 2, 2 * r, r, 2), p.g(c), `transform="rotate(${x % 50} ${x} ${y})"`);
  p.solid(bar(60, 120, 24, 70, 20), p.g('gold'));
  p.solid(bar(196, 120, 232, 70, 20), p.g('gold'));
  p.solid(circ(24, 64, 15), p.g('gold'));
  p.solid(circ(232, 64, 15), p.g('gold'));
  mascotBody(p, 0);
  p.line('M90 122Q106 102 122 122', INK, 8).line('M134 122Q150 102 166 122', INK, 8);
  p.path('M96 148Q128 154 160 148Q156 192 128 192Q100 192 96 148Z', '#7a1f3d', 'stroke-width="6"');
  p.flat('M108 178Q128 166 148 178Q140 190 128 190Q116 190 108 178Z', '#ff7b8f');
  p.flat(ell(80, 146, 13, 8), '#ff6f8f', 0.5).flat(ell(176, 146, 13, 8), '#ff6f8f', 0.5);
  p.close();
  p.solid(sparkle(40, 22, 16), p.g('gold'));
  p.solid(sparkle(212, 20, 12), p.g('gold'));
  pics.push(p);
}

// ---- back button of the game layer (52 x 47 on screen) ----
{
  const p = new Pic('back-v', 128, 116, { stroke: 6, shadow: 7, note: 'Back button floating over a running game.' });
  p.solid(rr(8, 6, 112, 96, 30), p.g('gold'));
  p.flat(rr(20, 14, 88, 30, 15), '#fff', 0.35);
  const arrow = 'M74 28L44 54L74 80';
  p.line(arrow, INK, 30).line(arrow, '#fff', 16);
  pics.push(p);
}

// ---- unicorn mount: 512 x 378, the rider's anchor (236, 174) sits on the saddle ----
{
  const p = new Pic('mount-unicorn', 512, 378, { stroke: 10, shadow: 10, note: 'Unicorn mount; the rider stands at (236, 174).' });
  const coat = p.g('coat', ['#ffffff', '#e4dcff']);
  const far = p.g('far', ['#e9e2ff', '#c3b6f0']);
  // Rainbow tail.
  p.solid('M96 214C50 196 20 230 22 292C44 262 66 252 92 256Z', p.g('magenta'));
  p.solid('M98 232C70 240 52 278 66 330C80 296 100 278 118 268Z', p.g('sky'));
  p.solid('M110 246C96 270 100 306 124 334C126 300 136 282 148 270Z', p.g('gold'));
  for (const x of [144, 334]) {
    p.solid(rr(x, 262, 38, 84, 18), far);
    p.solid(rr(x - 2, 330, 42, 24, 9), p.g('orange'));
  }
  p.solid(ell(236, 236, 162, 76), coat);
  for (const x of [110, 300]) {
    p.solid(rr(x, 268, 40, 86, 18), coat);
    p.solid(rr(x - 2, 338, 44, 26, 10), p.g('gold'));
  }
  p.solid(soft([[318, 226], [362, 134], [410, 100], [446, 140], [396, 262]], 24), coat);
  p.solid(ell(424, 118, 54, 46), coat);
  p.solid(ell(466, 150, 36, 30), p.g('snout', ['#ffe9f4', '#ffc2dc']));
  p.flat(circ(478, 146, 5), INK);
  p.solid(soft([[386, 84], [398, 34], [424, 78]], 8), coat);
  p.solid(soft([[420, 76], [468, 8], [448, 84]], 6), p.g('gold'));
  p.line('M434 62L452 56M440 44L458 36', '#c45a00', 5);
  p.flat(circ(434, 110, 12), INK).flat(circ(430, 105, 5), '#fff');
  p.line('M420 92Q432 84 446 90', INK, 6);
  p.flat(ell(446, 138, 14, 8), '#ff6f8f', 0.5);
  // Mane along the neck.
  for (const [x, y, r, c] of [[396, 70, 26, 'magenta'], [370, 104, 26, 'sky'], [350, 142, 26, 'gold'], [336, 182, 24, 'pink']])
    p.path(circ(x, y, r), p.g(c));
  // Saddle blanket and saddle under the rider's anchor.
  p.path(soft([[172, 170], [300, 170], [310, 246], [162, 246]], 16), p.g('magenta'));
  p.line('M170 232H304', '#ffd24a', 8);
  p.path(soft([[190, 158], [282, 158], [286, 190], [186, 190]], 14), p.g('wood'));
  p.shine(150, 190, 40, 14, -8, 0.7);
  p.shine(410, 96, 14, 7, -30, 0.7);
  pics.push(p);
}

// ---- genre pictures, 400 x 300 full-bleed cards ----
const card = (name, note) => new Pic(name, 400, 300, { stroke: 6, shadow: 6, note });
const sky = (p, id, stops) => p.under(`<rect width="400" height="300" fill="${p.g(id, stops)}"/>`);

{
  const p = card('core-open-world', 'Genre picture: open world.');
  sky(p, 'skyday', ['#7fd6ff', '#c9f1ff']);
  p.under(`<circle cx="330" cy="62" r="34" fill="#fff3a0"/><circle cx="330" cy="62" r="50" fill="#fff3a0" opacity="0.3"/>`);
  for (const [x, y, s] of [[70, 60, 1], [210, 40, 0.8]])
    p.path(`M${x - 40 * s} ${y + 16 * s}C${x - 50 * s} ${y - 4 * s} ${x - 24 * s} ${y - 16 * s} ${x - 10 * s} ${y - 6 * s}C${x} ${y - 30 * s} ${x + 36 * s} ${y - 24 * s} ${x + 36 * s} ${y - 4 * s}C${x + 56 * s} ${y - 6 * s} ${x + 58 * s} ${y + 16 * s} ${x + 40 * s} ${y + 16 * s}Z`, '#fff', 'stroke-width="5"');
  // Castle on the far hill.
  p.path('M180 170C220 120 300 110 400 150V300H180Z', p.g('hill2', ['#8fdc6a', '#4fae4a']));
  p.path(rr(268, 92, 60, 60, 4), p.g('steel'));
  for (const x of [256, 316]) {
    p.path(rr(x, 72, 24, 80, 4), p.g('steel'));
    p.path(soft([[x - 6, 74], [x + 12, 42], [x + 30, 74]], 3), p.g('red'));
  }
  p.path(rr(288, 120, 20, 32, 10), INK);
  p.path('M0 190C80 150 170 170 250 220C300 250 330 280 340 300H0Z', p.g('hill', ['#b4f56e', '#5cc24a']));
  p.path('M40 300C70 250 120 220 170 200C150 230 140 262 150 300Z', p.g('road', ['#ffe6a8', '#e8b868']), 'stroke-width="5"');
  for (const [x, y, s] of [[70, 186, 1], [216, 206, 0.8], [370, 200, 0.9]]) {
    p.solid(rr(x - 7 * s, y, 14 * s, 40 * s, 5), p.g('wood'));
    p.solid(circ(x, y - 14 * s, 30 * s), p.g('tree', ['#7ee05a', '#2f9a3a']));
    p.shine(x - 10 * s, y - 28 * s, 10 * s, 5 * s, -30, 0.5);
  }
  for (const [x, y, c] of [[110, 256, 'pink'], [132, 276, 'gold'], [250, 262, 'pink']]) p.path(circ(x, y, 7), p.g(c), 'stroke-width="4"');
  pics.push(p);
}
{
  const p = card('core-match3', 'Genre picture: match three.');
  sky(p, 'm3bg', ['#7a3fe0', '#3a1a8f']);
  p.under(`<rect x="40" y="26" width="320" height="250" rx="28" fill="#1a1140" opacity="0.35"/>`);
  const kinds = [
    (x, y) => p.solid(circ(x, y, 24), p.g('red')),
    (x, y) => p.solid(soft([[x, y - 28], [x + 26, y], [x, y + 28], [x - 26, y]], 6), p.g('sky')),
    (x, y) => p.solid(star(x, y + 2, 28, 14), p.g('gold')),
    (x, y) => p.solid(hex(x, y, 27), p.g('green')),
    (x, y) => p.solid(rr(x - 22, y - 22, 44, 44, 10), p.g('magenta')),
  ];
  const grid = [
    [0, 1, 2, 3, 4],
    [3, 4, 2, 0, 1],
    [1, 0, 2, 4, 3],
    [4, 3, 0, 1, 0],
  ];
  grid.forEach((row, r) =>
    row.forEach((k, c) => {
      const [x, y] = [80 + c * 60, 58 + r * 60];
      kinds[k](x, y);
      p.shine(x - 9, y - 10, 7, 4, -30, 0.7);
    }),
  );
  // The matched column glows.
  p.path(rr(174, 28, 52, 186, 24), 'none', 'stroke="#fff" stroke-width="5" opacity="0.9"');
  p.solid(sparkle(236, 30, 18), '#fff');
  p.solid(sparkle(168, 200, 12), '#fff');
  pics.push(p);
}
{
  const p = card('core-runner', 'Genre picture: endless runner.');
  sky(p, 'dusk', ['#ff9a6a', '#ffd27a']);
  p.under(`<circle cx="200" cy="120" r="60" fill="#fff1b0" opacity="0.8"/>`);
  p.path('M0 130L60 96L110 130L170 84L240 130L300 100L400 130V300H0Z', p.g('hillsRun', ['#b07ae0', '#7a4fc0']), 'stroke-width="5"');
  p.path('M0 130H400V300H0Z', p.g('grass', ['#9ee06a', '#4fae4a']), 'stroke-width="5"');
  p.path('M170 130H230L360 300H40Z', p.g('track', ['#ffc27a', '#e0783a']));
  p.line('M200 134V150M200 170V196M200 222V260', '#fff', 8);
  for (const [x, y, r] of [[200, 154, 9], [200, 184, 12], [200, 222, 16]]) {
    p.solid(circ(x, y, r), p.g('gold'));
    p.flat(star(x, y, r * 0.5), '#fff6bf');
  }
  p.solid(rr(262, 212, 70, 30, 8), p.g('red'));
  p.flat(rr(272, 218, 50, 8, 4), '#fff', 0.6);
  // A running cell, leaning forward.
  p.open('transform="rotate(12 110 220)"');
  p.solid(bar(110, 250, 86, 280, 16), p.g('orange'));
  p.solid(bar(118, 250, 150, 268, 16), p.g('orange'));
  p.solid(hex(110, 214, 42, 9), p.g('gold'));
  p.flat(circ(100, 206, 8), '#fff').flat(circ(124, 206, 8), '#fff').flat(circ(103, 207, 4), INK).flat(circ(127, 207, 4), INK);
  p.line('M100 230Q112 238 126 230', INK, 5);
  p.close();
  for (const y of [190, 214, 238]) p.line(`M${30 + (y % 3) * 6} ${y}H60`, '#fff', 6, 'opacity="0.8"');
  pics.push(p);
}
{
  const p = card('core-shooter', 'Genre picture: space shooter.');
  sky(p, 'space', ['#1c1f52', '#0b0d2a']);
  p.under(
    [[30, 40], [90, 120], [150, 30], [260, 60], [350, 30], [380, 140], [40, 220], [330, 250], [120, 270], [230, 140]]
      .map(([x, y], i) => `<circle cx="${x}" cy="${y}" r="${1.5 + (i % 3)}" fill="#fff" opacity="0.8"/>`)
      .join(''),
  );
  p.under(`<circle cx="340" cy="250" r="70" fill="#6a2fd8" opacity="0.5"/>`);
  // Lasers.
  for (const x of [184, 216]) p.line(`M${x} 150V60`, '#7cf0ff', 8);
  // Aliens.
  for (const [x, y, c] of [[110, 70, 'green'], [200, 44, 'mint'], [300, 78, 'green']]) {
    p.solid(ell(x, y, 34, 24), p.g(c));
    p.solid(ell(x, y - 16, 18, 14), p.g('sky'));
    p.flat(circ(x - 12, y + 4, 5), INK).flat(circ(x, y + 6, 5), INK).flat(circ(x + 12, y + 4, 5), INK);
  }
  p.solid(star(200, 44, 32, 18, 2, 8), p.g('gold'), 'stroke-width="5"');
  // The player's ship.
  p.solid(soft([[160, 250], [200, 236], [240, 250], [236, 270], [164, 270]], 6), p.g('red'));
  p.solid('M200 140C222 160 230 200 226 262H174C170 200 178 160 200 140Z', p.g('white'));
  p.path(ell(200, 196, 12, 18), p.g('sky'), 'stroke-width="5"');
  p.solid(soft([[184, 270], [216, 270], [200, 296]], 5), p.g('orange'));
  p.shine(190, 176, 4, 12, 10, 0.7);
  pics.push(p);
}

for (const p of pics) writeArt(p, SRC);
console.log(`scenes: ${pics.length} written`);
