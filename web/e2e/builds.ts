// What the end-to-end files share: the builds (each made once per run, on first use), serving a
// build on 127.0.0.1, and Debian's Chromium.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, writeFileSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { chromium, type Browser } from 'playwright-core';
import { build, preview, type InlineConfig, type Plugin } from 'vite';
import { inject } from 'vitest';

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
 * The folder of a build, made on the first call of the run (test files run one after another).
 * "both" is the client with the test pages beside it; their hashed asset names do not meet.
 */
export async function built(name: BuildName): Promise<string> {
  const outDir = join(inject('e2eWork'), name);
  const done = join(inject('e2eWork'), `${name}.done`);
  if (!existsSync(done)) {
    if (name === 'both') {
      cpSync(await built('pages'), outDir, { recursive: true });
      cpSync(await built('client'), outDir, { recursive: true });
    } else {
      await build(builds[name](outDir));
    }
    writeFileSync(done, '');
  }
  return outDir;
}

/** The game packs (games/dist) and the test packs (build/test-packs), built once per run. */
export function builtPacks(): { packs: string; testPacks: string } {
  const done = join(inject('e2eWork'), 'packs.done');
  if (!existsSync(done)) {
    execFileSync(process.execPath, [join(repo, 'games/build.mjs')], { stdio: 'pipe' });
    writeFileSync(done, '');
  }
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
