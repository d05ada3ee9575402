// Playing in the built client on the simulated backend: the client on one loopback origin, the
// sample packs and the test packs on a second. Screenshots land in test-results/play.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Frame, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { servePacks } from '../scripts/serve-packs.mjs';
import { seriousViolations } from './axe';
import { built, builtPacks, contextsClosedAfterEachTest, devConfig, launchChromium, serve, type Served } from './builds';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, type Theme, themes } from './screens';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/play');

let server: Served;
let packs: Awaited<ReturnType<typeof servePacks>>;
let browser: Browser;
let url: string;
const contexts = contextsClosedAfterEachTest();

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  const { packs: samples, testPacks } = await builtPacks();
  packs = await servePacks([samples, testPacks]);
  server = await serve(await built('client'), [devConfig(() => packs.origin)]);
  url = server.url;
  browser = await launchChromium();
}, 240_000);

afterAll(async () => {
  await browser?.close();
  await server?.close();
  await new Promise((resolve) => packs?.close(resolve));
});

async function newPage(width = 1280, height = 800, theme: Theme = 'dark'): Promise<Page> {
  const context = await browser.newContext({ viewport: { width, height } });
  contexts.push(context);
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  await context.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  await context.addInitScript(startupRewardsTaken);
  // Games open by their route here, so the flat grid stands in for the honeycomb and spares the
  // machine software WebGL.
  await context.addInitScript(refuseWebGL);
  return context.newPage();
}

const gameState = (page: Page) => byTestId(page, 'game').getAttribute('data-state');

async function openHome(page: Page): Promise<void> {
  await page.goto(`${url}/?shellcheck#/`);
  await page.waitForFunction(() => '__fyxShell' in window && document.getElementById('boot') === null);
}

interface Steering {
  /** A test pack to launch instead of the game's own. */
  pack?: string;
  orientation?: 'portrait' | 'landscape';
  /** Keep the launch unanswered until `releaseLaunch`. */
  hold?: boolean;
}

/** Swaps the active API for one that records play-session calls and may steer the launch. */
async function steer(page: Page, steering: Steering): Promise<void> {
  await page.evaluate(
    ({ packsOrigin, pack, orientation, hold }) => {
      const shell = (window as any).__fyxShell;
      const original = shell.api.original();
      const calls: string[] = [];
      let release: () => void = () => undefined;
      const held = hold ? new Promise<void>((resolve) => (release = resolve)) : Promise.resolve();
      (window as any).__play = { calls, releaseLaunch: () => release() };
      const extra: Record<string, unknown> = {
        async gameLaunch(slug: string) {
          const launch = await original.gameLaunch(slug);
          await held;
          const steered = { ...launch };
          if (pack) steered.packUrl = `${packsOrigin}/${pack}/index.html?game=${encodeURIComponent(slug)}`;
          if (orientation) steered.orientation = orientation;
          return steered;
        },
        async playHeartbeat(id: string, seconds: number, visible: boolean) {
          calls.push(`beat ${id} ${seconds} ${visible}`);
        },
        async playEnd(id: string, seconds: number) {
          calls.push(`end ${id} ${seconds}`);
        },
      };
      shell.api.set(
        new Proxy(original, {
          get(target, key) {
            if (typeof key === 'string' && key in extra) return extra[key];
            const value = Reflect.get(target, key);
            return typeof value === 'function' ? value.bind(target) : value;
          },
        }),
      );
    },
    { packsOrigin: packs.origin, ...steering },
  );
}

async function play(page: Page, slug: string): Promise<void> {
  await page.evaluate((hash) => (location.hash = hash), `#/play/${slug}?from=petek`);
}

async function gameFrame(page: Page, pack: string): Promise<Frame> {
  await page.locator('.game-frame iframe').waitFor({ state: 'attached' });
  for (let attempt = 0; attempt < 100; attempt += 1) {
    const frame = page.frames().find((f) => f.url().startsWith(`${packs.origin}/${pack}/`));
    if (frame) {
      await frame.waitForLoadState('load');
      return frame;
    }
    await page.waitForEvent('framenavigated', { timeout: 5000 }).catch(() => undefined);
  }
  throw new Error(`no frame of ${pack}`);
}

/** No serious or critical axe finding inside the given element. */
async function expectAccessible(page: Page, selector: string): Promise<void> {
  expect(await seriousViolations(page, selector)).toEqual([]);
}

async function look(page: Page, name: string, selector: string): Promise<void> {
  await expectAccessible(page, selector);
  const { width, height } = page.viewportSize()!;
  await page.screenshot({ path: join(shots, `${name}-${width}x${height}.png`) });
}

const sizes: Array<[number, number]> = [
  [480, 640],
  [1280, 800],
];

describe('playing a sample game', () => {
  it('plays Block Tower until it scores, shows the result with its record and stars, and replays', async () => {
    const page = await newPage(480, 640);
    await openHome(page);
    await play(page, 'block-tower');
    let frame = await gameFrame(page, 'block-tower');
    await page.locator('.game-layer[data-state="playing"]').waitFor({ timeout: 20_000 });
    const score = () => frame.evaluate(() => document.querySelector('[aria-live]')?.textContent ?? '');
    const result = page.locator('.rs-overlay[data-testid="result"]');
    // A first drop can miss the base; like a player, start over until one lands. A missed round
    // may already have brought the client's result over the game: replay from there.
    const box = (await page.locator('.game-frame iframe').boundingBox())!;
    for (let attempt = 0; attempt < 5 && !/^Score [1-9]/.test(await score()); attempt += 1) {
      if (await result.isVisible()) {
        await byTestId(page, 'result-replay').click();
        await result.waitFor({ state: 'detached' });
        await page.locator('.game-layer[data-state="playing"]').waitFor({ timeout: 20_000 });
        frame = await gameFrame(page, 'block-tower');
      }
      const over = frame.getByRole('dialog', { name: 'Game over' });
      if (await over.isVisible()) await frame.getByRole('button', { name: 'Play again' }).click();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await frame.waitForFunction(() => /^Score [1-9]|Game over/.test(document.querySelector('[aria-live]')?.textContent ?? ''), null, { timeout: 5000 });
    }
    expect(await score()).toMatch(/^Score [1-9]/);
    await frame.evaluate(async () => {
      const frameDone = () => new Promise((resolve) => requestAnimationFrame(resolve));
      for (let drop = 0; drop < 300; drop += 1) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
        for (let f = 0; f < 4 + ((drop * 7) % 11); f += 1) await frameDone();
        if (/Game over/.test(document.querySelector('[aria-live]')?.textContent ?? '')) return;
      }
    });
    await result.waitFor({ timeout: 10_000 });
    expect(Number((await byTestId(page, 'result-score').textContent())!.replace(/,/g, ''))).toBeGreaterThan(0);
    expect(await byTestId(page, 'result-record').textContent()).toBe('New record!');
    expect(await page.locator('.rs-star:not(.dim)').count()).toBe(3);
    expect(await byTestId(page, 'back').isVisible()).toBe(true);
    await look(page, 'result-overlay', '[data-testid="game"]');

    await byTestId(page, 'result-replay').click();
    await result.waitFor({ state: 'detached' });
    await page.locator('.game-layer[data-state="playing"]').waitFor({ timeout: 20_000 });
    expect(await page.locator('.game-frame iframe').count()).toBe(1);
  }, 120_000);

  it('reports active visible seconds as heartbeats; a hidden stretch is not counted', async () => {
    const page = await newPage();
    await openHome(page);
    await steer(page, { pack: 'well-behaved' });
    await play(page, 'sky-dash');
    const frame = await gameFrame(page, 'well-behaved');
    await frame.waitForFunction(() => (window as any).probe?.arrived.some((m: any) => m.payload?.env === 'host'));
    const setHidden = (hidden: boolean) =>
      page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    const started = Date.now();
    await frame.evaluate(() => (window as any).probe.notify('gameplay.start'));
    await page.waitForTimeout(2200);
    await setHidden(true);
    const hiddenAt = Date.now();
    await frame.waitForFunction(() => (window as any).probe.events('pause').some((e: any) => e.payload.reason === 'background'));
    await page.waitForTimeout(3000);
    await setHidden(false);
    const hiddenFor = Date.now() - hiddenAt;
    await page.waitForTimeout(1500);
    await frame.evaluate(() => (window as any).probe.notify('gameplay.stop'));
    const playedFor = Date.now() - started - hiddenFor;
    await page.evaluate(() => (location.hash = '#/'));
    await page.waitForFunction(() => (window as any).__play.calls.some((c: string) => c.startsWith('end ')));
    const calls: string[] = await page.evaluate(() => (window as any).__play.calls);
    const seconds = calls.reduce((sum, call) => sum + Number(call.split(' ')[2]), 0);
    expect(calls.every((call) => /^beat ps_\d+ \d+ true$|^end ps_\d+ \d+$/.test(call))).toBe(true);
    expect(calls.at(-1)).toMatch(/^end /);
    // Only the visible stretches count, give or take the rounding of each call.
    expect(seconds).toBeGreaterThanOrEqual(Math.floor(playedFor / 1000) - 1);
    expect(seconds).toBeLessThanOrEqual(Math.ceil(playedFor / 1000) + 1);
    expect(seconds).toBeLessThan((playedFor + hiddenFor) / 1000 - 1.5);
  }, 60_000);

  it('closes a game that never answers within about 3 s', async () => {
    const page = await newPage();
    await openHome(page);
    await steer(page, { pack: 'silent' });
    await play(page, 'sky-dash');
    const frame = await gameFrame(page, 'silent');
    await frame.waitForFunction(() => (window as any).probe?.arrived.some((m: any) => m.payload?.env === 'host'));
    const took = await page.evaluate(async () => {
      const started = performance.now();
      location.hash = '#/';
      await new Promise<void>((resolve) => {
        const check = () => (document.querySelector('.game-frame iframe') ? requestAnimationFrame(check) : resolve());
        check();
      });
      return performance.now() - started;
    });
    expect(took).toBeGreaterThan(2500);
    expect(took).toBeLessThan(4500);
  }, 60_000);
});

describe('panels and prompts', () => {
  it('shows the boot-timeout panel, whose retry starts the game again', async () => {
    const page = await newPage();
    await openHome(page);
    await steer(page, { pack: 'never-boots' });
    await play(page, 'sky-dash');
    await page.locator('.game-layer[data-state="failed"]').waitFor({ timeout: 15_000 });
    expect(await page.locator('.gl-fail-title').textContent()).toBe('This game did not start');
    expect(await page.locator('.game-frame iframe').count()).toBe(0);
    await byTestId(page, 'retry').click();
    await page.locator('.game-layer[data-state="loading"]').waitFor();
    await gameFrame(page, 'never-boots');
  }, 60_000);

  it('says when a game does not exist, without a retry', async () => {
    const page = await newPage();
    await openHome(page);
    await play(page, 'no-such-game');
    await page.locator('.game-layer[data-state="failed"]').waitFor();
    expect(await page.locator('.gl-fail-title').textContent()).toBe('Game not found');
    expect(await byTestId(page, 'retry').count()).toBe(0);
    await byTestId(page, 'game-home').click();
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    expect(await gameState(page)).toBe('idle');
  });

  it('asks to turn an upright phone for a landscape game, then continues the open', async () => {
    const page = await newPage(390, 844);
    await openHome(page);
    await steer(page, { pack: 'well-behaved', orientation: 'landscape' });
    await play(page, 'sky-dash');
    await byTestId(page, 'game-rotate').waitFor();
    expect(await gameState(page)).toBe('rotate');
    expect(await byTestId(page, 'back').isVisible()).toBe(false);
    expect(await page.locator('.game-frame iframe').count()).toBe(0);
    await page.setViewportSize({ width: 844, height: 390 });
    await gameFrame(page, 'well-behaved');
    // This pack never announces ready, so "playing" comes from the run's 20 s ready fallback,
    // counted from the mount: the wait must outlast it.
    await page.locator('.game-layer[data-state="playing"]').waitFor({ timeout: 35_000 });
    expect(await byTestId(page, 'game-rotate').count()).toBe(0);
  }, 90_000);

  it('shows the result route empty after a reload', async () => {
    const page = await newPage();
    await page.goto(`${url}/#/result`);
    await byTestId(page, 'tab-result').waitFor();
    await page.reload();
    await byTestId(page, 'empty').waitFor();
    expect(await byTestId(page, 'empty').textContent()).toContain('No game played yet.');
    expect(await byTestId(page, 'result-home').getAttribute('href')).toBe('#/');
  });
});

describe.each(themes)('looks in the %s theme', (theme) => {
  it.each(sizes)('loading overlay, failure panel and landscape prompt at %ix%i', async (width, height) => {
    const page = await newPage(width, height, theme);
    await openHome(page);
    await steer(page, { hold: true, orientation: 'landscape', pack: 'well-behaved' });
    await play(page, 'sky-dash');
    await byTestId(page, 'game-loading').waitFor();
    await look(page, `${theme}-loading`, '[data-testid="game"]');
    await page.evaluate(() => (window as any).__play.releaseLaunch());
    if (width < 600) {
      await byTestId(page, 'game-rotate').waitFor();
      await look(page, `${theme}-rotate`, '[data-testid="game"]');
    }
    await page.evaluate(() => (location.hash = '#/'));
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await steer(page, { pack: 'never-boots' });
    await play(page, 'bubble-pop');
    await page.locator('.game-layer[data-state="failed"]').waitFor({ timeout: 15_000 });
    await look(page, `${theme}-failed`, '[data-testid="game"]');
  }, 60_000);

  it.each(sizes)('the result route at %ix%i', async (width, height) => {
    const page = await newPage(width, height, theme);
    await page.goto(`${url}/?fixture=design#/result`);
    await byTestId(page, 'result').waitFor();
    expect(await byTestId(page, 'result-balance').textContent()).toBe('12,520');
    expect(await byTestId(page, 'result-coins').textContent()).toBe('+70first finish ×2');
    await look(page, `${theme}-result`, '[data-testid="tab-result"]');
  });
});
