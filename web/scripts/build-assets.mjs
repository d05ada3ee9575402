// Produces the shipped binary assets from their editable sources: artwork (SVG -> WebP),
// the body and display fonts, and the icon-font subset. Outputs go to assets/gen/ and are
// rebuilt only when a source is newer.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const gen = join(root, 'assets/gen');
const modules = join(root, 'node_modules');

const stale = (out, inputs) =>
  !existsSync(out) || inputs.some((input) => statSync(input).mtimeMs > statSync(out).mtimeMs);

function produce(out, inputs, make) {
  mkdirSync(dirname(out), { recursive: true });
  if (!stale(out, inputs)) return;
  make();
  console.log(`assets: ${out.slice(root.length + 1)}`);
}

// Artwork: width in pixels and WebP quality per picture; `png` pictures are shipped as PNG
// (the sample game icon stands in for an uploaded file, which arrives as PNG). `as` names a
// further size of the same source.
// The SVG sources of the families below are drawn by scripts/draw-*.mjs.
const icons = ['leaderboard', 'coin', 'medal', 'for-you', 'chat', 'create', 'comment', 'search', 'play', 'bell',
  'settings', 'missions', 'following', 'events', 'games', 'crown', 'clip', 'friends', 'daily'];
const heroes = ['knight', 'ninja', 'astronaut', 'wizard', 'robot', 'pirate'];
const art = [
  { name: 'logo-mark', width: 560, quality: 90 },
  { name: 'splash-bg', width: 1600, quality: 80 },
  ...icons.map((id) => ({ name: `icon-${id}`, width: 128, quality: 90 })),
  // Heroes are drawn large only in the picker's preview; faces and tiles take the quarter-sized
  // pictures, which the engine decodes in a quarter of the memory.
  ...heroes.flatMap((id) => [`hero-${id}`, `hero-${id}-top`]).flatMap((name) => [
    { name, width: 512, quality: 85 },
    { name, as: `${name}-256`, width: 256, quality: 85 },
  ]),
  { name: 'mascot-think', width: 320, quality: 88 },
  { name: 'mascot-cheer', width: 320, quality: 88 },
  { name: 'back-v', width: 128, quality: 90 },
  { name: 'mount-unicorn', width: 512, quality: 85 },
  ...['open-world', 'match3', 'runner', 'shooter'].map((id) => ({ name: `core-${id}`, width: 640, quality: 82 })),
  // Small marks the client inlines as data URIs.
  ...['gem', 'star', 'like', 'profile', 'share'].map((name) => ({ name, width: 64, quality: 90 })),
  ...sampleArt(),
];
for (const { name, as = name, width, quality, png } of art) {
  const svg = join(root, 'assets/art', `${name}.svg`);
  if (png) {
    produce(join(gen, `${as}.png`), [svg], () => {
      execFileSync('rsvg-convert', ['-w', String(width), svg, '-o', join(gen, `${as}.png`)]);
    });
    continue;
  }
  const out = join(gen, `${as}.webp`);
  produce(out, [svg], () => {
    const png = join(gen, `${as}.png`);
    execFileSync('rsvg-convert', ['-w', String(width), svg, '-o', png]);
    execFileSync('cwebp', ['-quiet', '-q', String(quality), '-alpha_q', '90', png, '-o', out]);
  });
}

// The built-in sample catalogue: game icons, screenshots and one key-art picture.
function sampleArt() {
  const games = ['bubble-pop', 'gem-swap', 'sky-dash', 'turbo-kart', 'star-blaster', 'hex-hopper', 'block-tower',
    'goal-kick', 'word-bee', 'pirate-cove', 'snake-loop'];
  return [
    ...games.map((slug) => ({ name: `sample-${slug}`, width: 256, quality: 85 })),
    { name: 'sample-sky-dash-shot', width: 540, quality: 82 },
    { name: 'sample-star-blaster-key', width: 960, quality: 82 },
    { name: 'sample-space-cat', width: 256, png: true },
  ];
}

// Fonts from their npm packages, renamed to stable names the stylesheet refers to.
const fonts = {
  'nunito-latin.woff2': '@fontsource-variable/nunito/files/nunito-latin-wght-normal.woff2',
  'nunito-latin-ext.woff2': '@fontsource-variable/nunito/files/nunito-latin-ext-wght-normal.woff2',
  'nunito-cyrillic.woff2': '@fontsource-variable/nunito/files/nunito-cyrillic-wght-normal.woff2',
  'lilita-one-latin.woff2': '@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff2',
  'lilita-one-latin-ext.woff2': '@fontsource/lilita-one/files/lilita-one-latin-ext-400-normal.woff2',
};
for (const [name, source] of Object.entries(fonts)) {
  const input = join(modules, source);
  produce(join(gen, 'fonts', name), [input], () => copyFileSync(input, join(gen, 'fonts', name)));
}

// The icon font, cut to the names in assets/icons.txt at the axes the client draws with.
const iconSource = join(modules, 'material-symbols/material-symbols-rounded.woff2');
const iconNames = join(root, 'assets/icons.txt');
const subsetter = join(root, 'scripts/subset_icons.py');
produce(join(gen, 'fonts', 'icons.woff2'), [iconSource, iconNames, subsetter], () => {
  execFileSync('/usr/bin/python3', [subsetter, iconSource, iconNames, join(gen, 'fonts', 'icons.woff2')], {
    stdio: 'inherit',
  });
});
