// Serves the client as it ships and the UI kit's test page on 127.0.0.1, and drives Debian's Chromium.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import type { Plugin } from 'vite';
import { built, contextsClosedAfterEachTest, launchChromium, serve } from './builds';

const root = join(import.meta.dirname, '..');

export interface PageOptions {
  width?: number;
  height?: number;
  reducedMotion?: 'reduce' | 'no-preference';
  /** Page scripts run before the page's own, in every frame. */
  init?: string[];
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
  /** Opens the client (on the simulated backend unless the path says otherwise) and waits for its view. */
  openClient(page: Page, path?: string): Promise<void>;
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

/** Serves the build and starts Chromium; the contexts its pages open are added to `contexts`. */
export async function startHarness(contexts: BrowserContext[]): Promise<Harness> {
  const failures: string[] = [];
  const requests: string[] = [];
  const server = await serve(await built('both'), [faultInjection(failures, requests)]);
  const url = server.url;
  const browser = await launchChromium();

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
    async openClient(page, path = '/?mock') {
      await page.goto(url + path);
      await page.waitForFunction(
        () => document.getElementById('app')?.getAttribute('data-view') !== null && !document.querySelector('.splash') && !document.getElementById('boot'),
        undefined,
        { timeout: 20_000 },
      );
    },
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

/** Screenshots for people to look at (git-ignored). */
export const screenshotDir = join(root, 'test-results/kit');

/** One harness for the test file: built and started before its tests, closed after them. */
export function useHarness(): () => Harness {
  let harness: Harness | undefined;
  const contexts = contextsClosedAfterEachTest();
  beforeAll(async () => {
    mkdirSync(screenshotDir, { recursive: true });
    harness = await startHarness(contexts);
  });
  afterAll(() => harness?.close());
  return () => {
    if (!harness) throw new Error('the harness is not started');
    return harness;
  };
}
