// The client's test page and the test packs on two loopback origins (and a third for the
// nested-frame attack), in Debian's Chromium.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type BrowserContext, type Frame, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { build, preview, type Plugin } from 'vite';
import { servePacks } from '../scripts/serve-packs.mjs';

const root = join(import.meta.dirname, '..');
const repo = join(root, '..');
const testPacks = join(repo, 'build/test-packs');

export interface GameHarness {
  url: string;
  packsOrigin: string;
  thirdOrigin: string;
  newPage(): Promise<Page>;
  /** Opens the test page and waits for its hooks. */
  open(page: Page): Promise<void>;
  /** The game's frame once its document has loaded. */
  gameFrame(page: Page, pack: string): Promise<Frame>;
}

/** "/dev-config.json" exists only where the client is served for development and tests. */
function devConfig(packsOrigin: string): Plugin {
  return {
    name: 'dev-config',
    configurePreviewServer(server) {
      server.middlewares.use('/dev-config.json', (_req, res) => {
        res.setHeader('Content-Type', 'application/json');
        res.end(JSON.stringify({ packsOrigin }));
      });
    },
  };
}

export function useGameHarness(): () => GameHarness {
  let harness: GameHarness | undefined;
  const closers: Array<() => Promise<unknown>> = [];
  beforeAll(async () => {
    execFileSync(process.execPath, [join(repo, 'games/build.mjs')], { stdio: 'inherit' });
    const third = await servePacks([testPacks]);
    const packs = await servePacks([testPacks], { frameSrc: third.origin });
    closers.push(() => new Promise((resolve) => third.close(resolve)), () => new Promise((resolve) => packs.close(resolve)));
    const work = mkdtempSync(join(tmpdir(), 'fyx-game-e2e-'));
    closers.push(async () => rmSync(work, { recursive: true, force: true }));
    const outDir = join(work, 'dist');
    const shared = { root, configFile: false as const, logLevel: 'warn' as const };
    await build({
      ...shared,
      build: { outDir, emptyOutDir: true, target: 'es2022', rollupOptions: { input: join(root, 'e2e/pages/game-frame.html') } },
    });
    const server = await preview({
      ...shared,
      build: { outDir },
      preview: { host: '127.0.0.1', port: 0, strictPort: true },
      plugins: [devConfig(packs.origin)],
    });
    closers.push(() => server.close());
    const url = `http://127.0.0.1:${(server.httpServer.address() as AddressInfo).port}`;
    const browser: Browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    const contexts: BrowserContext[] = [];
    closers.push(async () => {
      for (const context of contexts) await context.close();
      await browser.close();
    });
    harness = {
      url,
      packsOrigin: packs.origin,
      thirdOrigin: third.origin,
      async newPage() {
        const context = await browser.newContext({ viewport: { width: 900, height: 600 } });
        contexts.push(context);
        await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
        return context.newPage();
      },
      async open(page) {
        await page.goto(`${url}/e2e/pages/game-frame.html`);
        await page.waitForFunction(() => 'frameTest' in window);
      },
      async gameFrame(page, pack) {
        let frame: Frame | undefined;
        await page.waitForFunction(() => document.querySelector('iframe') !== null);
        for (let attempt = 0; attempt < 200 && !frame; attempt += 1) {
          frame = page.frames().find((f) => f.url().startsWith(`${packs.origin}/${pack}/`));
          if (!frame) await page.waitForEvent('framenavigated', { timeout: 5000 }).catch(() => undefined);
        }
        if (!frame) throw new Error(`no frame of ${pack}`);
        await frame.waitForLoadState('load');
        return frame;
      },
    };
  });
  afterAll(async () => {
    for (const close of closers.reverse()) await close();
  });
  return () => {
    if (!harness) throw new Error('the harness is not started');
    return harness;
  };
}
