// Draws the interface icons (icon-*.svg) and the small coin-like marks (gem, star) on a
// shared 128-unit grid so that they line up when shown side by side in bars and chips.
import { INK, PAL, Pic, bar, circ, ell, hex, poly, rr, soft, sparkle, star, writeArt } from './art-kit.mjs';

const SRC = 'draw-icons.mjs';
const icon = (name, note) => new Pic(name, 128, 128, { stroke: 5, shadow: 6, note });


// Speech bubble with the tail on the bottom edge between t0 and t1 (t0 < t1), pointing at tip.
function bubble(x, y, w, h, r, t0, t1, tip) {
  const b = y + h;
  return (
    `M${x + r} ${y}H${x + w - r}Q${x + w} ${y} ${x + w} ${y + r}V${b - r}Q${x + w} ${b} ${x + w - r} ${b}` +
    `H${t1}L${tip[0]} ${tip[1]}L${t0} ${b}H${x + r}Q${x} ${b} ${x} ${b - r}V${y + r}Q${x} ${y} ${x + r} ${y}Z`
  );
}

// A person as shoulders plus head, centred on x.
function person(p, x, y, s, fill) {
  p.solid(
    `M${x - 40 * s} ${y + 44 * s}C${x - 40 * s} ${y + 12 * s} ${x - 24 * s} ${y} ${x - 8 * s} ${y}H${x + 8 * s}` +
      `C${x + 24 * s} ${y} ${x + 40 * s} ${y + 12 * s} ${x + 40 * s} ${y + 44 * s}Z`,
    fill,
  );
  p.solid(circ(x, y - 24 * s, 23 * s), fill);
  p.shine(x - 9 * s, y - 34 * s, 8 * s, 5 * s);
  p.shine(x - 22 * s, y + 16 * s, 7 * s, 4 * s);
}

const pics = [];

{
  const p = icon('icon-coin', 'Coin: the soft currency.');
  p.solid(circ(64, 68, 50), p.g('coinEdge', ['#ffb21f', '#c45a00']));
  p.path(circ(64, 60, 48), p.g('gold'));
  p.path(circ(64, 60, 34), p.g('goldIn', ['#ff9a1f', '#ffd84a']), 'stroke="#c45a00" stroke-width="3"');
  p.path(star(64, 60, 22), '#fff6bf', 'stroke="#c45a00" stroke-width="3"');
  p.shine(40, 36, 12, 6);
  pics.push(p);
}
{
  const p = icon('icon-medal', 'Medal on a two-colour ribbon.');
  p.solid(soft([[30, 8], [56, 8], [76, 62], [50, 62]], 4), p.g('red'));
  p.solid(soft([[72, 8], [98, 8], [78, 62], [52, 62]], 4), p.g('blue'));
  p.solid(circ(64, 82, 36), p.g('gold'));
  p.path(circ(64, 82, 25), p.g('goldIn', ['#ff9a1f', '#ffd84a']), 'stroke="#c45a00" stroke-width="3"');
  p.path(star(64, 82, 16), '#fff6bf', 'stroke="#c45a00" stroke-width="3"');
  p.shine(44, 64, 9, 5);
  pics.push(p);
}
{
  const p = icon('icon-leaderboard', 'Winners podium with a star over first place.');
  p.solid(rr(12, 66, 38, 50, 8), p.g('sky'));
  p.solid(rr(78, 78, 38, 38, 8), p.g('magenta'));
  p.solid(rr(44, 48, 40, 68, 8), p.g('gold'));
  p.flat(rr(18, 71, 26, 6, 3), '#fff', 0.5).flat(rr(84, 83, 26, 6, 3), '#fff', 0.5).flat(rr(50, 53, 28, 6, 3), '#fff', 0.6);
  p.path(rr(58, 64, 12, 34, 5), '#fff6bf', 'stroke="#c45a00" stroke-width="3"');
  p.solid(star(64, 24, 20), p.g('gold'));
  p.shine(58, 18, 5, 3);
  pics.push(p);
}
{
  const p = icon('icon-for-you', 'Heart with sparkles: picked for you.');
  p.solid('M64 114C22 88 8 64 12 44C16 22 46 16 64 38C82 16 112 22 116 44C120 64 106 88 64 114Z', p.g('pink'));
  p.shine(34, 40, 12, 7);
  p.solid(sparkle(102, 22, 18), p.g('gold'));
  p.solid(sparkle(22, 20, 11), p.g('gold'));
  pics.push(p);
}
{
  const p = icon('icon-chat', 'Two speech bubbles: a conversation.');
  p.solid(bubble(38, 10, 82, 58, 22, 92, 108, [116, 82]), p.g('magenta'));
  p.solid(bubble(8, 42, 84, 60, 22, 22, 40, [14, 118]), p.g('paper'));
  for (const x of [30, 50, 70]) p.flat(circ(x, 72, 7), p.g('blue'));
  p.shine(28, 52, 9, 4, -15);
  p.shine(62, 20, 9, 4, -15);
  pics.push(p);
}
{
  const p = icon('icon-comment', 'One speech bubble with dots: a comment.');
  p.solid(bubble(10, 16, 108, 78, 28, 34, 58, [26, 118]), p.g('sky'));
  for (const x of [40, 64, 88]) p.path(circ(x, 55, 8), '#fff', 'stroke-width="3"');
  p.shine(36, 30, 13, 6, -15);
  pics.push(p);
}
{
  const p = icon('icon-create', 'Magic wand casting a star: make a game.');
  p.solid(bar(48, 48, 108, 108, 18), p.g('purple'));
  p.path(bar(60, 60, 70, 70, 18), '#fff', 'stroke-width="3"');
  p.solid(star(42, 42, 38, 18), p.g('gold'));
  p.shine(32, 32, 7, 4);
  p.solid(sparkle(100, 26, 14), p.g('sky'));
  p.solid(sparkle(24, 100, 10), p.g('pink'));
  pics.push(p);
}
{
  const p = icon('icon-search', 'Magnifying glass.');
  p.solid(bar(82, 82, 112, 112, 22), p.g('wood'));
  p.solid(circ(54, 54, 40), p.g('orange'));
  p.path(circ(54, 54, 27), p.rg('lens', [[0, '#e9fdff'], [0.7, '#8fe6ff'], [1, '#4fb8ff']]));
  p.shine(44, 42, 11, 6);
  pics.push(p);
}
{
  const p = icon('icon-play', 'Play button on a honeycomb cell.');
  p.solid(hex(64, 62, 56), p.g('green'));
  p.path(soft([[50, 36], [92, 62], [50, 88]], 8), '#fff');
  p.shine(40, 30, 12, 6);
  pics.push(p);
}
{
  const p = icon('icon-bell', 'Bell for notifications.');
  p.solid(circ(64, 104, 13), p.g('orange'));
  p.solid(circ(64, 16, 8), p.g('gold'));
  p.solid('M64 20C40 20 30 38 30 60V80L18 92H110L98 80V60C98 38 88 20 64 20Z', p.g('gold'));
  p.path(rr(12, 86, 104, 16, 8), p.g('orange'));
  p.shine(46, 38, 7, 13, 20);
  pics.push(p);
}
{
  const p = icon('icon-settings', 'Gear.');
  const pts = [];
  for (let i = 0; i < 8; i++) {
    const a = i * 45;
    for (const [da, r] of [[-17, 42], [-9, 56], [9, 56], [17, 42]]) {
      const t = ((a + da) * Math.PI) / 180;
      pts.push([64 + r * Math.cos(t), 62 + r * Math.sin(t)]);
    }
  }
  p.solid(soft(pts, 4) + circ(64, 62, 15), p.g('steel'), 'fill-rule="evenodd"');
  p.path(circ(64, 62, 27) + circ(64, 62, 15), p.g('sky'), 'fill-rule="evenodd" stroke-width="4"');
  p.shine(44, 36, 9, 5);
  pics.push(p);
}
{
  const p = icon('icon-missions', 'Clipboard with ticked tasks.');
  p.solid(rr(20, 18, 88, 102, 16), p.g('wood'));
  p.path(rr(31, 30, 66, 80, 8), p.g('paper'), 'stroke-width="4"');
  p.solid(rr(44, 8, 40, 22, 9), p.g('steel'));
  for (const [y, done] of [[50, true], [72, true], [94, false]]) {
    p.flat(rr(62, y - 4, 26, 8, 4), '#b7c2dd');
    if (done) {
      p.line(`M40 ${y}l6 6l11-12`, INK, 11);
      p.line(`M40 ${y}l6 6l11-12`, '#4fcf3f', 5);
    } else p.path(rr(40, y - 7, 14, 14, 4), '#fff', 'stroke-width="3"');
  }
  pics.push(p);
}
{
  const p = icon('icon-following', 'A person with a tick: someone you follow.');
  person(p, 54, 80, 1, p.g('sky'));
  p.solid(circ(98, 92, 20), p.g('green'));
  p.line('M88 92l7 7l12-13', '#fff', 6);
  pics.push(p);
}
{
  const p = icon('icon-friends', 'Two people side by side.');
  person(p, 84, 74, 0.82, p.g('orange'));
  person(p, 48, 82, 0.95, p.g('sky'));
  pics.push(p);
}
{
  const p = icon('icon-events', 'Calendar page with a star: events.');
  p.solid(rr(14, 22, 100, 94, 18), p.g('paper'));
  p.path('M14 54V40Q14 22 32 22H96Q114 22 114 40V54Z', p.g('red'));
  p.solid(rr(36, 8, 12, 28, 6), p.g('steel'));
  p.solid(rr(80, 8, 12, 28, 6), p.g('steel'));
  p.path(star(64, 85, 24), p.g('gold'), 'stroke-width="4"');
  p.shine(30, 34, 8, 4, -10);
  pics.push(p);
}
{
  const p = icon('icon-games', 'Game controller.');
  p.solid(
    'M34 36H94C114 36 124 56 122 80C120 102 106 112 94 104L84 92H44L34 104C22 112 8 102 6 80C4 56 14 36 34 36Z',
    p.g('purple'),
  );
  p.path(
    soft([[30, 56], [42, 56], [42, 66], [52, 66], [52, 78], [42, 78], [42, 88], [30, 88], [30, 78], [20, 78], [20, 66], [30, 66]], 3),
    '#fff',
    'stroke-width="4"',
  );
  for (const [x, y, c] of [[96, 56, 'gold'], [108, 70, 'green'], [96, 84, 'sky'], [84, 70, 'pink']])
    p.path(circ(x, y, 7), p.g(c), 'stroke-width="4"');
  p.shine(32, 46, 10, 4, -10);
  pics.push(p);
}
{
  const p = icon('icon-crown', 'Crown.');
  p.solid(soft([[22, 96], [12, 38], [42, 62], [64, 24], [86, 62], [116, 38], [106, 96]], 6), p.g('gold'));
  for (const [x, y] of [[12, 36], [64, 20], [116, 36]]) p.solid(circ(x, y, 8), p.g('gold'));
  p.solid(rr(18, 84, 92, 26, 10), p.g('orange'));
  p.path(circ(64, 97, 8), p.g('pink'), 'stroke-width="4"');
  p.path(circ(38, 97, 5.5), p.g('sky'), 'stroke-width="3.5"');
  p.path(circ(90, 97, 5.5), p.g('sky'), 'stroke-width="3.5"');
  p.shine(36, 64, 8, 4, -60);
  pics.push(p);
}
{
  const p = icon('icon-clip', 'Clapperboard with a play mark: a short clip.');
  p.def(
    'stripes',
    '<linearGradient id="stripes" x1="0" y1="0" x2="1" y2="0">' +
      [0, 0.2, 0.4, 0.6, 0.8]
        .map((o, i) => {
          const c = i % 2 ? '#ff5fb8' : '#ffffff';
          return `<stop offset="${o}" stop-color="${c}"/><stop offset="${o + 0.2}" stop-color="${c}"/>`;
        })
        .join('') +
      '</linearGradient>',
  );
  p.solid(rr(14, 50, 100, 66, 14), p.g('night'));
  p.solid(soft([[12, 32], [108, 12], [113, 34], [17, 54]], 5), 'url(#stripes)');
  p.path(soft([[52, 66], [84, 83], [52, 100]], 6), '#fff', 'stroke-width="4"');
  p.shine(30, 64, 8, 4, 0, 0.35);
  pics.push(p);
}
{
  const p = icon('icon-daily', 'Gift box: the daily reward.');
  p.open('transform="rotate(-28 46 28)"').solid(ell(46, 28, 20, 12), p.g('gold')).close();
  p.open('transform="rotate(28 82 28)"').solid(ell(82, 28, 20, 12), p.g('gold')).close();
  p.solid(rr(20, 58, 88, 58, 10), p.g('magenta'));
  p.solid(rr(12, 38, 104, 26, 10), p.g('pink'));
  p.path('M55 40H73V116H55Z', p.g('gold'), 'stroke-width="4"');
  p.solid(circ(64, 36, 9), p.g('orange'));
  p.shine(28, 46, 8, 3, -5);
  pics.push(p);
}

// Small marks kept as SVG for inlining as data URIs (the art table inlines gem and star).
{
  const p = new Pic('gem', 64, 64, { stroke: 3.5, shadow: 3, note: 'Gem: the premium currency.' });
  p.solid(soft([[17, 10], [47, 10], [60, 26], [32, 58], [4, 26]], 3), p.g('gem'));
  p.flat(poly([[17, 10], [24, 26], [40, 26], [47, 10]]), '#fff', 0.35);
  p.flat(poly([[24, 26], [40, 26], [32, 56]]), '#fff', 0.2);
  p.line('M5 26H59M17 10L24 26L32 56L40 26L47 10', INK, 2);
  p.shine(19, 17, 4, 2, -30, 0.8);
  pics.push(p);
}
{
  const p = new Pic('star', 64, 64, { stroke: 3.5, shadow: 3, note: 'Star: ratings and badges.' });
  p.solid(star(32, 33, 28, 14, 4), p.g('gold'));
  p.shine(25, 24, 4, 2.5, -30, 0.8);
  pics.push(p);
}

{
  const p = new Pic('like', 64, 64, { stroke: 3.5, shadow: 3, note: 'Like: a heart.' });
  p.solid('M32 56C12 43 5 31 7 21C9 10 24 7 32 18C40 7 55 10 57 21C59 31 52 43 32 56Z', p.g('pink'));
  p.shine(18, 20, 6, 3.5, -30, 0.7);
  pics.push(p);
}
{
  const p = new Pic('profile', 64, 64, { stroke: 3.5, shadow: 3, note: 'Profile: a person.' });
  person(p, 32, 38, 0.5, p.g('sky'));
  pics.push(p);
}
{
  const p = new Pic('share', 64, 64, { stroke: 3.5, shadow: 3, note: 'Share: an arrow leaving a tray.' });
  p.solid(soft([[8, 30], [18, 30], [18, 46], [46, 46], [46, 30], [56, 30], [56, 56], [8, 56]], 5), p.g('steel'));
  p.solid(soft([[26, 40], [26, 24], [16, 24], [32, 6], [48, 24], [38, 24], [38, 40]], 3), p.g('green'));
  p.shine(30, 16, 3, 2, -40, 0.7);
  pics.push(p);
}
// Sign-in provider marks, inlined as SVG: our own simple drawings, outlined so they read on
// light and dark buttons alike.
{
  const p = new Pic('mark-apple', 48, 48, { stroke: 3, shadow: 0, note: 'Sign-in mark: an apple.' });
  p.path('M24 14C18 10 7 11 7 24C7 34 13 44 19 44C21 44 22 43 24 43C26 43 27 44 29 44C35 44 41 34 41 24C41 11 30 10 24 14Z', '#fff');
  p.path('M24 14C24 9 27 5 32 4C32 9 29 13 24 14Z', '#fff');
  pics.push(p);
}
{
  const p = new Pic('mark-google', 48, 48, { stroke: 3, shadow: 0, note: 'Sign-in mark: a bold letter G.' });
  const g = 'M37 14A16 16 0 1 0 40 26H25';
  p.line(g, INK, 13).line(g, '#4f8bff', 7);
  pics.push(p);
}

for (const p of pics) writeArt(p, SRC);
console.log(`icons: ${pics.length} written`);
