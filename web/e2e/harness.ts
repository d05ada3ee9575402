// Builds the test page with Vite, serves it on 127.0.0.1 and drives Debian's Chromium.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { build, preview, type Plugin, type PreviewServer } from 'vite';

const root = join(import.meta.dirname, '..');

export interface PageOptions {
  width?: number;
  height?: number;
  reducedMotion?: 'reduce' | 'no-preference';
  /** Page scripts run before the page's own, in every frame. */
  init?: string[];
}

export interface HarnessOptions {
  /** "client" serves the client as it ships (index.html, the project's build settings) instead of the kit page. */
  page?: 'kit' | 'client';
}

export interface Harness {
  /** Base URL of the served build. */
  url: string;
  browser: Browser;
  /** Makes the next request whose path contains `fragment` fail with 503 (once per call). */
  failNext(fragment: string): void;
  /** Paths of the requests served so far. */
  requests: string[];
  newPage(options?: PageOptions): Promise<Page>;
  /** Opens the kit test page (optionally at a route hash) and waits for its hooks. */
  openKit(page: Page, hash?: string): Promise<void>;
  close(): Promise<void>;
}

function faultInjection(failures: string[], requests: string[]): Plugin {
  return {
    name: 'e2e-fault-injection',
    configurePreviewServer(server) {
      server.middlewares.use((req, res, next) => {
        const path = req.url ?? '';
        requests.push(path);
        const hit = failures.findIndex((fragment) => path.includes(fragment));
        if (hit < 0) return next();
        failures.splice(hit, 1);
        res.statusCode = 503;
        res.end();
      });
    },
  };
}

export async function startHarness({ page = 'kit' }: HarnessOptions = {}): Promise<Harness> {
  const work = mkdtempSync(join(tmpdir(), 'fyx-e2e-'));
  const outDir = join(work, 'dist');
  const failures: string[] = [];
  const requests: string[] = [];
  const shared = { root, configFile: false as const, logLevel: 'warn' as const };
  if (page === 'client') {
    await build({ root, configFile: join(root, 'vite.config.ts'), logLevel: 'warn', build: { outDir, emptyOutDir: true } });
  } else {
    await build({
      ...shared,
      build: {
        outDir,
        emptyOutDir: true,
        target: 'es2022',
        assetsInlineLimit: 0,
        modulePreload: { polyfill: false },
        rollupOptions: { input: join(root, 'e2e/pages/kit.html') },
      },
    });
  }
  const server: PreviewServer = await preview({
    ...shared,
    build: { outDir },
    preview: { host: '127.0.0.1', port: 0, strictPort: true },
    plugins: [faultInjection(failures, requests)],
  });
  const address = server.httpServer.address() as AddressInfo;
  const url = `http://127.0.0.1:${address.port}`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
  const contexts: BrowserContext[] = [];

  return {
    url,
    browser,
    requests,
    failNext: (fragment) => void failures.push(fragment),
    async newPage({ width = 1280, height = 800, reducedMotion = 'no-preference', init = [] } = {}) {
      const context = await browser.newContext({ viewport: { width, height }, reducedMotion });
      contexts.push(context);
      // Nothing leaves the machine: only the local server answers.
      await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
      for (const script of init) await context.addInitScript(script);
      return context.newPage();
    },
    async openKit(page, hash = '') {
      await page.goto(`${url}/e2e/pages/kit.html${hash}`);
      await page.waitForFunction(() => 'kit' in window);
    },
    async close() {
      for (const context of contexts) await context.close();
      await browser.close();
      await server.close();
      rmSync(work, { recursive: true, force: true });
    },
  };
}

/** Screenshots for people to look at (git-ignored). */
export const screenshotDir = join(root, 'test-results/kit');

/** One harness for the test file: built and started before its tests, closed after them. */
export function useHarness(options: HarnessOptions = {}): () => Harness {
  let harness: Harness | undefined;
  beforeAll(async () => {
    mkdirSync(screenshotDir, { recursive: true });
    harness = await startHarness(options);
  });
  afterAll(() => harness?.close());
  return () => {
    if (!harness) throw new Error('the harness is not started');
    return harness;
  };
}
