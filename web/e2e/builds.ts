// What the end-to-end files share: the builds (each made once per run, on first use, whichever
// worker asks first), serving a build on 127.0.0.1, Debian's Chromium, and closing each test's
// browser contexts.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { chromium, type Browser, type BrowserContext } from 'playwright-core';
import { build, preview, type InlineConfig, type Plugin } from 'vite';
import { afterEach, inject } from 'vitest';

const root = join(import.meta.dirname, '..');
const repo = join(root, '..');

const builds = {
  /** The client as it ships, plus one page that adds a screen of its own chunk. */
  client: (outDir: string): InlineConfig => ({
    root,
    configFile: join(root, 'vite.config.ts'),
    logLevel: 'warn',
    build: {
      outDir,
      emptyOutDir: true,
      rollupOptions: { input: { index: join(root, 'index.html'), homeSlow: join(root, 'e2e/pages/home-slow.html') } },
    },
  }),
  /** The test pages: the UI kit's and the game frame's. */
  pages: (outDir: string): InlineConfig => ({
    root,
    configFile: false,
    logLevel: 'warn',
    build: {
      outDir,
      emptyOutDir: true,
      target: 'es2022',
      assetsInlineLimit: 0,
      modulePreload: { polyfill: false },
      rollupOptions: { input: { kit: join(root, 'e2e/pages/kit.html'), gameFrame: join(root, 'e2e/pages/game-frame.html') } },
    },
  }),
};

export type BuildName = keyof typeof builds | 'both';

/**
 * Makes `name` once per run. Test files run in parallel workers: the first to take the lock (an
 * atomic mkdir) makes it, the others wait for its mark of success or failure.
 */
async function once(name: string, make: () => Promise<void>): Promise<void> {
  const work = inject('e2eWork');
  const done = join(work, `${name}.done`);
  const failed = join(work, `${name}.failed`);
  try {
    mkdirSync(join(work, `${name}.lock`));
  } catch {
    while (!existsSync(done)) {
      if (existsSync(failed)) throw new Error(`${name} failed to build: ${readFileSync(failed, 'utf8')}`);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    return;
  }
  try {
    await make();
    writeFileSync(done, '');
  } catch (error) {
    writeFileSync(failed, String(error));
    throw error;
  }
}

/** The folder of a build. "both" is the client with the test pages beside it; their hashed asset names do not meet. */
export async function built(name: BuildName): Promise<string> {
  const outDir = join(inject('e2eWork'), name);
  await once(name, async () => {
    if (name === 'both') {
      cpSync(await built('pages'), outDir, { recursive: true });
      cpSync(await built('client'), outDir, { recursive: true });
    } else {
      await build(builds[name](outDir));
    }
  });
  return outDir;
}

/** The game packs (games/dist) and the test packs (build/test-packs). */
export async function builtPacks(): Promise<{ packs: string; testPacks: string }> {
  await once('packs', async () => {
    execFileSync(process.execPath, [join(repo, 'games/build.mjs')], { stdio: 'pipe' });
  });
  return { packs: join(repo, 'games/dist'), testPacks: join(repo, 'build/test-packs') };
}

export interface Served {
  url: string;
  close(): Promise<void>;
}

/** Serves a build on a free loopback port. */
export async function serve(outDir: string, plugins: Plugin[] = []): Promise<Served> {
  const server = await preview({
    root,
    configFile: false,
    logLevel: 'warn',
    build: { outDir },
    preview: { host: '127.0.0.1', port: 0, strictPort: true },
    plugins,
  });
  return {
    url: `http://127.0.0.1:${(server.httpServer.address() as AddressInfo).port}`,
    close: () => server.close(),
  };
}

/** "/dev-config.json" exists only where the client is served for development and tests. */
export function devConfig(packsOrigin: () => string): Plugin {
  return {
    name: 'dev-config',
    configurePreviewServer(server) {
      server.middlewares.use('/dev-config.json', (_req, res) => {
        res.setHeader('Content-Type', 'application/json');
        res.end(JSON.stringify({ packsOrigin: packsOrigin() }));
      });
    },
  };
}

const quiet = ['--headless', '--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

/** Chromium without a GPU; `webgl` gives it software WebGL (SwiftShader) instead. */
export function launchChromium({ webgl = false } = {}): Promise<Browser> {
  const graphics = webgl ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu'];
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: [...quiet, ...graphics] });
}

/**
 * A list for the browser contexts a test file opens, each closed when the test that opened it
 * ends: a page left open keeps its client's timers, polls and animation running, and slows and
 * unsettles every later test of the file. Call it at the file's top level.
 */
export function contextsClosedAfterEachTest(): BrowserContext[] {
  const contexts: BrowserContext[] = [];
  afterEach(async () => {
    for (const context of contexts.splice(0)) await context.close();
  });
  return contexts;
}
