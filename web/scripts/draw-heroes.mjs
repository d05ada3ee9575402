// Draws the six heroes: hero-<id>.svg (the bare head with shoulders) and hero-<id>-top.svg
// (the headgear alone). Every head shares one skull position so that any headgear fits any
// head. The client shifts and scales each headgear by a fixed per-hero fit transform
// (translateY then scale about the centre); the headgear is drawn where it should appear
// and wrapped in the inverse of that transform, so it lands there once the client applies it.
import { INK, Pic, circ, ell, poly, rr, soft, sparkle, star, writeArt } from './art-kit.mjs';

const SRC = 'draw-heroes.mjs';
const S = 512;
const FIT = {
  knight: [-0.06, 1.08],
  ninja: [0, 1],
  astronaut: [0, 1],
  wizard: [-0.12, 1],
  robot: [-0.04, 1.12],
  pirate: [0, 1],
};
const SKIN = { light: ['#ffe3c8', '#f7b98e'], tan: ['#f3c393', '#d48f58'], deep: ['#c98a5c', '#8f5632'] };
const pic = (name, note) => new Pic(name, S, S, { stroke: 12, shadow: 12, note });

// ---- shared head parts ----
const shoulders = (p, fill) => p.solid('M70 512C72 444 150 404 256 404C362 404 440 444 442 512Z', fill);
const neck = (p, fill) => p.solid(rr(212, 370, 88, 70, 20), fill);
const ears = (p, fill) => {
  p.solid(ell(126, 306, 28, 34), fill);
  p.solid(ell(386, 306, 28, 34), fill);
};
const face = (p, fill) => p.solid(ell(256, 292, 134, 130), fill);
function eyes(p, y = 300, look = 4) {
  for (const x of [206, 306]) {
    p.path(ell(x, y, 24, 30), '#fff', 'stroke-width="8"');
    p.flat(circ(x + look, y + 5, 15), INK);
    p.flat(circ(x + look - 6, y - 3, 6), '#fff');
  }
}
const cheeks = (p, y = 350) => {
  p.flat(ell(172, y, 24, 14), '#ff6f8f', 0.45);
  p.flat(ell(340, y, 24, 14), '#ff6f8f', 0.45);
};
const grin = (p, y = 356) => {
  p.path(`M220 ${y}Q256 ${y + 4} 292 ${y}Q288 ${y + 40} 256 ${y + 40}Q224 ${y + 40} 220 ${y}Z`, '#7a1f3d', 'stroke-width="9"');
  p.flat(`M236 ${y + 28}Q256 ${y + 16} 276 ${y + 28}Q266 ${y + 38} 256 ${y + 38}Q246 ${y + 38} 236 ${y + 28}Z`, '#ff7b8f');
};
const smile = (p, y = 358) => p.line(`M226 ${y}Q256 ${y + 26} 286 ${y}`, INK, 10);
const brows = (p, y = 252, color = INK, w = 10) => {
  p.line(`M184 ${y + 4}Q204 ${y - 8} 226 ${y}`, color, w);
  p.line(`M286 ${y}Q308 ${y - 8} 328 ${y + 4}`, color, w);
};

// Wraps headgear drawn in display position into the inverse of the client's fit transform.
function fitted(p, id, draw) {
  const [dy, s] = FIT[id];
  if (dy === 0 && s === 1) return draw();
  const k = Math.round((1 / s) * 10000) / 10000;
  p.open(`transform="translate(256 256) scale(${k}) translate(-256 ${Math.round((-256 - dy * S) * 100) / 100})"`);
  draw();
  p.close();
}

const heads = {
  knight(p) {
    shoulders(p, p.g('steel'));
    p.path('M150 430Q256 470 362 430', 'none', `stroke="#c45a00" stroke-width="10"`);
    p.solid(circ(256, 478, 26), p.g('gold'));
    neck(p, p.g('skin', SKIN.light));
    ears(p, p.g('skin', SKIN.light));
    face(p, p.g('skin', SKIN.light));
    p.path(
      'M124 300C104 190 176 150 256 150C336 150 408 190 388 300C378 262 360 240 338 226C326 246 296 254 270 242C240 258 194 256 166 236C146 252 132 274 124 300Z',
      p.g('wood'),
    );
    p.shine(196, 178, 30, 12, -12, 0.35);
    brows(p);
    eyes(p);
    cheeks(p);
    grin(p);
  },
  ninja(p) {
    shoulders(p, p.g('night'));
    p.path('M150 444L300 512', 'none', `stroke="#e8285e" stroke-width="26"`);
    neck(p, p.g('night'));
    p.solid(circ(256, 292, 142), p.g('night'));
    p.path(rr(140, 256, 232, 86, 43), p.g('skin', SKIN.tan));
    p.shine(186, 196, 40, 18, -20, 0.25);
    brows(p, 262, INK, 11);
    eyes(p, 302, 6);
    p.line('M190 380Q256 398 322 380', '#5a6296', 8);
  },
  astronaut(p) {
    shoulders(p, p.g('white'));
    p.path('M160 420Q256 452 352 420', 'none', 'stroke="#ff8a1f" stroke-width="16"');
    p.solid(rr(320, 452, 60, 40, 12), p.g('sky'));
    neck(p, p.g('skin', SKIN.deep));
    ears(p, p.g('skin', SKIN.deep));
    face(p, p.g('skin', SKIN.deep));
    p.path(
      'M128 282C110 190 180 146 256 146C332 146 402 190 384 282C370 240 340 214 300 210C270 226 230 226 206 212C168 222 140 248 128 282Z',
      p.g('dark'),
    );
    p.shine(200, 176, 30, 12, -12, 0.3);
    brows(p);
    eyes(p);
    cheeks(p);
    smile(p);
  },
  wizard(p) {
    shoulders(p, p.g('purple'));
    p.path(star(360, 470, 22), p.g('gold'), 'stroke-width="6"');
    neck(p, p.g('skin', SKIN.light));
    ears(p, p.g('skin', SKIN.light));
    face(p, p.g('skin', SKIN.light));
    // Hair tufts and the beard that hides the chin.
    p.path('M122 250C110 300 116 340 140 360C148 320 150 290 162 250Z', p.g('silver'));
    p.path('M390 250C402 300 396 340 372 360C364 320 362 290 350 250Z', p.g('silver'));
    p.solid(
      'M140 322C150 380 176 424 206 452C220 490 244 500 256 506C268 500 292 490 306 452C336 424 362 380 372 322C340 344 300 350 256 350C212 350 172 344 140 322Z',
      p.g('silver'),
    );
    p.path('M204 350C220 330 246 330 256 344C266 330 292 330 308 350C290 370 266 366 256 356C246 366 222 370 204 350Z', p.g('white'), 'stroke-width="8"');
    p.path(ell(256, 322, 22, 18), p.g('skin2', ['#ffc6a8', '#f08f7a']), 'stroke-width="8"');
    p.solid(soft([[170, 250], [226, 236], [232, 262], [176, 272]], 10), p.g('white'));
    p.solid(soft([[342, 250], [286, 236], [280, 262], [336, 272]], 10), p.g('white'));
    eyes(p, 294, 0);
    cheeks(p, 334);
  },
  robot(p) {
    shoulders(p, p.g('steel'));
    p.path(rr(196, 450, 120, 40, 14), p.g('sky'), 'stroke-width="8"');
    for (const x of [120, 392]) p.path(circ(x, 470, 9), '#fff', 'stroke-width="6"');
    p.solid(rr(216, 380, 80, 60, 12), p.g('dark'));
    for (const x of [118, 394]) p.solid(rr(x - 22, 262, 44, 80, 16), p.g('sky'));
    p.solid(rr(124, 164, 264, 250, 70), p.g('steel'));
    p.path(rr(156, 226, 200, 146, 44), p.g('screen', ['#2b2f66', '#14173a']), 'stroke-width="10"');
    for (const x of [212, 300]) {
      p.flat(rr(x - 22, 262, 44, 52, 22), '#7cf0ff');
      p.flat(rr(x - 12, 270, 14, 18, 7), '#fff', 0.8);
    }
    p.line('M226 338Q256 358 286 338', '#7cf0ff', 10);
    p.shine(176, 194, 34, 12, -8, 0.6);
    for (const x of [160, 352]) p.flat(circ(x, 396, 7), '#8e9bbd');
  },
  pirate(p) {
    p.def(
      'stripe',
      '<linearGradient id="stripe" x1="0" y1="0" x2="1" y2="0.25">' +
        [0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875]
          .map((o, i) => {
            const c = i % 2 ? '#e8285e' : '#ffffff';
            return `<stop offset="${o}" stop-color="${c}"/><stop offset="${o + 0.125}" stop-color="${c}"/>`;
          })
          .join('') +
        '</linearGradient>',
    );
    shoulders(p, 'url(#stripe)');
    p.path('M70 512C72 444 150 404 200 404L230 512Z', p.g('brown'));
    p.path('M442 512C440 444 362 404 312 404L282 512Z', p.g('brown'));
    neck(p, p.g('skin', SKIN.tan));
    ears(p, p.g('skin', SKIN.tan));
    p.path(circ(128, 352, 14), 'none', 'stroke="#ffc21f" stroke-width="8"');
    face(p, p.g('skin', SKIN.tan));
    p.path(
      'M128 284C106 190 176 148 256 148C336 148 406 190 384 284C372 246 352 226 320 214C300 234 262 236 236 222C206 238 166 240 150 226C138 244 132 262 128 284Z',
      p.g('dark'),
    );
    p.path(
      'M130 320C140 400 196 430 256 430C316 430 372 400 382 320C360 348 330 360 310 352C296 340 282 334 256 336C230 334 216 340 202 352C182 360 152 348 130 320Z',
      p.g('brown'),
      'stroke-width="10"',
    );
    p.line('M152 238L360 330', INK, 10);
    brows(p, 254);
    p.path(soft([[168, 270], [238, 270], [238, 316], [202, 336], [168, 316]], 16), p.g('dark'));
    p.path(ell(306, 300, 24, 30), '#fff', 'stroke-width="8"');
    p.flat(circ(310, 305, 15), INK).flat(circ(304, 297, 6), '#fff');
    grin(p, 360);
    p.flat(rr(262, 358, 18, 14, 3), '#fff');
  },
};

const tops = {
  knight(p) {
    // Plume first so the helmet overlaps its root.
    p.solid('M246 110C230 40 290 10 360 30C330 44 320 70 340 96C300 84 280 100 276 120Z', p.g('red'));
    p.solid(
      'M104 372C92 182 168 100 256 100C344 100 420 182 408 372L366 372C368 300 356 236 256 232C156 236 144 300 146 372Z',
      p.g('steel'),
    );
    p.path('M140 262C170 232 342 232 372 262', 'none', 'stroke="#ffc21f" stroke-width="14"');
    p.path(rr(244, 100, 24, 136, 10), p.g('silver'), 'stroke-width="8"');
    p.solid(rr(240, 228, 32, 92, 12), p.g('steel'));
    for (const [x, y] of [[124, 330], [388, 330]]) p.flat(circ(x, y, 8), '#fff', 0.8);
    p.shine(170, 160, 40, 16, -35, 0.6);
  },
  ninja(p) {
    p.solid('M376 236C420 226 456 196 490 178C480 214 452 246 408 262Z', p.g('red'));
    p.solid('M376 258C426 268 462 262 496 250C474 284 432 296 392 282Z', p.g('red'));
    p.solid('M116 262C136 196 376 196 396 262L392 296C352 248 160 248 120 296Z', p.g('red'));
    p.path(rr(212, 210, 88, 48, 14), p.g('steel'), 'stroke-width="9"');
    p.path(star(256, 234, 15, 6), '#fff', 'stroke-width="5"');
    p.shine(160, 236, 22, 6, -18, 0.5);
  },
  astronaut(p) {
    p.solid(rr(108, 412, 296, 60, 30), p.g('steel'));
    p.flat(rr(130, 422, 250, 12, 6), '#fff', 0.6);
    p.path(circ(256, 290, 176), p.rg('glass', [[0, '#dffaff', 0.16], [0.75, '#8fe6ff', 0.3], [1, '#3a8bff', 0.6]]));
    p.line('M126 236C142 176 192 136 250 126', '#fff', 22, 'opacity="0.75"');
    p.flat(circ(138, 282, 11), '#fff', 0.75);
    p.line('M352 396C380 372 398 344 408 310', '#fff', 10, 'opacity="0.4"');
    p.solid(rr(240, 92, 32, 26, 10), p.g('steel'));
    p.solid(circ(256, 88, 14), p.g('red'));
  },
  wizard(p) {
    p.solid(ell(256, 222, 196, 44), p.g('purple'));
    p.path(
      'M146 226C186 160 226 94 262 52C290 24 344 28 366 62C336 56 312 66 308 90C318 140 338 184 366 226C300 246 212 246 146 226Z',
      p.g('purple'),
    );
    p.path('M150 214C210 236 302 236 362 214L370 238C302 260 210 260 142 238Z', p.g('gold'), 'stroke-width="9"');
    p.path(star(246, 160, 26), p.g('gold'), 'stroke-width="8"');
    p.path(sparkle(300, 118, 14), '#fff', 'stroke-width="6"');
    p.path(sparkle(196, 196, 10), '#fff', 'stroke-width="5"');
    p.solid(circ(368, 64, 18), p.g('gold'));
    p.shine(214, 130, 24, 8, -55, 0.4);
  },
  robot(p) {
    p.solid(rr(246, 60, 20, 70, 8), p.g('steel'));
    p.solid(circ(256, 52, 24), p.rg('bulb', [[0, '#ffffff'], [0.35, '#ff9ac0'], [1, '#fc3a6f']]));
    p.solid('M158 216C158 144 200 116 256 116C312 116 354 144 354 216Z', p.g('sky'));
    p.path(rr(146, 202, 220, 34, 16), p.g('steel'), 'stroke-width="10"');
    for (const x of [186, 226, 286, 326]) p.flat(circ(x, 219, 6), '#8e9bbd');
    p.shine(206, 150, 26, 10, -20, 0.6);
  },
  pirate(p) {
    p.solid(
      'M84 250C104 182 162 152 200 160C212 96 300 96 312 160C350 152 408 182 428 250C370 222 304 214 256 216C208 214 142 222 84 250Z',
      p.g('dark'),
    );
    p.path('M92 240C150 214 204 208 256 208C308 208 362 214 420 240', 'none', 'stroke="#ffc21f" stroke-width="12"');
    // Skull and crossbones badge.
    p.path(soft([[212, 150], [300, 196], [296, 206], [208, 160]], 5), '#fff', 'stroke-width="6"');
    p.path(soft([[300, 150], [212, 196], [216, 206], [304, 160]], 5), '#fff', 'stroke-width="6"');
    p.path('M230 158C230 130 282 130 282 158C282 172 274 178 270 180V190H242V180C238 178 230 172 230 158Z', '#fff', 'stroke-width="6"');
    p.flat(circ(245, 158, 7), INK).flat(circ(267, 158, 7), INK);
    p.shine(150, 204, 26, 7, -22, 0.35);
  },
};

for (const id of Object.keys(FIT)) {
  const name = id[0].toUpperCase() + id.slice(1);
  const head = pic(`hero-${id}`, `${name} hero: head and shoulders without headgear.`);
  heads[id](head);
  writeArt(head, SRC);
  const top = pic(`hero-${id}-top`, `${name} hero: headgear alone, laid over any head.`);
  fitted(top, id, () => tops[id](top));
  writeArt(top, SRC);
}
console.log('heroes: 12 written');
