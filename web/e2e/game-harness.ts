// The client's test page and the test packs on two loopback origins (and a third for the
// nested-frame attack), in Debian's Chromium.
import type { Frame, Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { servePacks } from '../scripts/serve-packs.mjs';
import { built, builtPacks, contextsClosedAfterEachTest, devConfig, launchChromium, serve } from './builds';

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

export function useGameHarness(): () => GameHarness {
  let harness: GameHarness | undefined;
  const contexts = contextsClosedAfterEachTest();
  const closers: Array<() => Promise<unknown>> = [];
  beforeAll(async () => {
    const { testPacks } = await builtPacks();
    const third = await servePacks([testPacks]);
    const packs = await servePacks([testPacks], { frameSrc: third.origin });
    closers.push(() => new Promise((resolve) => third.close(resolve)), () => new Promise((resolve) => packs.close(resolve)));
    const server = await serve(await built('pages'), [devConfig(() => packs.origin)]);
    closers.push(() => server.close());
    const url = server.url;
    const browser = await launchChromium();
    closers.push(() => browser.close());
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
