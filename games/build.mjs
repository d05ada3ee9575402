#!/usr/bin/env node
// Builds the game-side SDK to one classic script, every game pack to games/dist/<pack>/
// and the test packs to build/test-packs/<pack>/. Uses the bundler already installed for the web client.
//   node games/build.mjs            build everything
//   node games/build.mjs --watch    rebuild on changes under games/
import { cpSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, watch, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const gamesDir = dirname(fileURLToPath(import.meta.url));
const repoDir = resolve(gamesDir, '..');
const webRequire = createRequire(join(repoDir, 'web/package.json'));
const { build } = await import(pathToFileURL(webRequire.resolve('rolldown')).href);

const SDK_NAME = 'fyx-sdk.js';
const sdkEntry = join(gamesDir, 'sdk/src/index.ts');
const sdkOut = join(gamesDir, 'sdk/dist', SDK_NAME);
const gamesOut = join(gamesDir, 'dist');
const testPacksDir = join(gamesDir, 'test-packs');
const testPacksOut = join(repoDir, 'build/test-packs');
/** Files of a pack folder that are sources, not served. */
const SOURCE_FILE = /(\.ts|\.tsx|\.md)$|^pack\.json$|^tsconfig\.json$/;

async function bundle(input, file) {
  await build({
    input,
    platform: 'browser',
    logLevel: 'warn',
    output: { file, format: 'iife', minify: true, sourcemap: false },
  });
}

/** Folders directly under `dir` that hold a pack.json. */
function packFolders(dir) {
  if (!existsSync(dir)) return [];
  return readdirSync(dir)
    .map((name) => join(dir, name))
    .filter((path) => statSync(path).isDirectory() && existsSync(join(path, 'pack.json')));
}

function readManifest(folder) {
  const pack = JSON.parse(readFileSync(join(folder, 'pack.json'), 'utf8'));
  if (typeof pack.slug !== 'string' || !/^[a-z0-9-]{1,64}$/.test(pack.slug)) {
    throw new Error(`${relative(repoDir, folder)}/pack.json: slug must be a lower-case slug`);
  }
  return { slug: pack.slug, entry: typeof pack.entry === 'string' ? pack.entry : 'index.html' };
}

/**
 * Packs are served under a strict policy: own scripts, styles and images only.
 * Refuse what that policy would block anyway, so the failure shows at build time.
 */
function checkHtml(html, where) {
  const problems = [];
  for (const match of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
    if (!/\bsrc\s*=/.test(match[1]) || match[2].trim() !== '') problems.push('inline script');
  }
  if (/<[^>]+\sstyle\s*=/i.test(html)) problems.push('inline style attribute');
  if (/\son[a-z]+\s*=/i.test(html)) problems.push('inline event handler');
  for (const match of html.matchAll(/\s(?:src|href)\s*=\s*["']([^"']*)["']/gi)) {
    if (/^([a-z][a-z0-9+.-]*:|\/)/i.test(match[1])) problems.push(`non-relative URL ${match[1]}`);
  }
  if (problems.length) throw new Error(`${where}: ${[...new Set(problems)].join(', ')}`);
}

/** Copies a pack's served files, bundles each TypeScript entry an HTML file names, adds the SDK. */
async function buildPack(folder, outDir) {
  const { entry } = readManifest(folder);
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(outDir, { recursive: true });
  cpSync(folder, outDir, {
    recursive: true,
    filter: (src) => statSync(src).isDirectory() || !SOURCE_FILE.test(src.split('/').pop()),
  });
  const htmlFiles = readdirSync(folder, { recursive: true }).filter((name) => String(name).endsWith('.html'));
  if (!htmlFiles.includes(entry)) throw new Error(`${relative(repoDir, folder)}: entry ${entry} is missing`);
  for (const name of htmlFiles.map(String)) {
    let html = readFileSync(join(folder, name), 'utf8');
    const scripts = [...html.matchAll(/<script\b[^>]*\ssrc\s*=\s*["']([^"']+\.ts)["'][^>]*>/gi)];
    for (const [tag, src] of scripts) {
      const js = src.replace(/\.ts$/, '.js');
      await bundle(join(folder, dirname(name), src), join(outDir, dirname(name), js));
      // A bundled game script is a classic script, like the SDK it runs beside.
      html = html.replace(tag, tag.replace(src, js).replace(/\stype\s*=\s*["']module["']/i, ''));
    }
    checkHtml(html, `${relative(repoDir, folder)}/${name}`);
    writeFileSync(join(outDir, name), html);
  }
  cpSync(sdkOut, join(outDir, SDK_NAME));
}

export async function buildAll() {
  await bundle(sdkEntry, sdkOut);
  const packs = packFolders(gamesDir);
  rmSync(gamesOut, { recursive: true, force: true });
  for (const folder of packs) await buildPack(folder, join(gamesOut, folder.split('/').pop()));
  for (const folder of packFolders(testPacksDir)) await buildPack(folder, join(testPacksOut, folder.split('/').pop()));
  return packs.length;
}

const isMain = process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url);
if (isMain) {
  const run = () =>
    buildAll().then(
      (count) => console.log(`games: SDK and ${count} pack(s) built`),
      (error) => {
        console.error(`games: ${error.message ?? error}`);
        return false;
      },
    );
  const ok = await run();
  if (process.argv.includes('--watch')) {
    let queued = null;
    watch(gamesDir, { recursive: true }, (_event, name) => {
      if (!name || /^(dist|sdk\/dist)\//.test(name)) return;
      clearTimeout(queued);
      queued = setTimeout(run, 150);
    });
  } else if (ok === false) {
    process.exitCode = 1;
  }
}
