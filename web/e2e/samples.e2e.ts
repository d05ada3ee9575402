// The sample game packs, built and opened on their own (no host page) under the packs' strict
// policy, played with synthetic input until they score and end.
import { mkdirSync } from 'node:fs';
import type { Server } from 'node:http';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { servePacks } from '../scripts/serve-packs.mjs';
import { builtPacks, contextsClosedAfterEachTest, launchChromium } from './builds';

const shots = join(import.meta.dirname, '../test-results/samples');

let server: Server & { origin: string };
let browser: Browser;
const contexts = contextsClosedAfterEachTest();

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  server = await servePacks([(await builtPacks()).packs]);
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve));
});

interface Opened {
  page: Page;
  /** Console errors, page errors and policy violations seen so far. */
  problems: string[];
}

interface OpenOptions {
  width?: number;
  height?: number;
  scale?: number;
  reducedMotion?: 'reduce' | 'no-preference';
  /** The browser's language, which a pack opened on its own speaks. */
  locale?: string;
}

async function open(
  pack: string,
  { width = 480, height = 640, scale = 1, reducedMotion = 'no-preference', locale = 'en-US' }: OpenOptions = {},
): Promise<Opened> {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, reducedMotion, locale });
  contexts.push(context);
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  const page = await context.newPage();
  const problems: string[] = [];
  page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${server.origin}/${pack}/index.html`);
  // Playing starts once the art is in.
  await page.locator('canvas:not([aria-busy])').waitFor({ timeout: 10_000 });
  return { page, problems };
}

const liveText = (page: Page) => page.locator('[aria-live]').textContent();

async function expectGameOver(page: Page, name: string) {
  const panel = page.getByRole('dialog', { name: 'Game over' });
  await panel.waitFor({ state: 'visible', timeout: 20_000 });
  const score = Number(await panel.locator('p').first().textContent());
  expect(score).toBeGreaterThan(0);
  expect(await panel.locator('p').nth(1).textContent()).toBe('New best!');
  expect(await liveText(page)).toContain(`Game over. Score ${score}.`);
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Play again');
  await page.screenshot({ path: join(shots, `${name}-over.png`) });
  return score;
}

async function playAgain(page: Page) {
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', { name: 'Game over' }).waitFor({ state: 'hidden' });
  expect(await page.evaluate(() => document.activeElement instanceof HTMLCanvasElement)).toBe(true);
}

/** World-to-device-pixel mapping of the 360 x 640 world, as the stage fits it. */
const FIT = `
  const canvas = document.querySelector('canvas');
  const ctx = canvas.getContext('2d');
  const s = Math.min(canvas.width / 360, canvas.height / 640);
  const ox = (canvas.width - 360 * s) / 2, oy = (canvas.height - 640 * s) / 2;
  const px = (x, y) => [Math.round(ox + x * s), Math.round(oy + y * s)];
`;

describe.each([
  [480, 640, 2],
  [1280, 800, 1],
])('at %ix%i, pixel ratio %i', (width, height, scale) => {
  const tag = `${width}x${height}@${scale}`;

  test('sky-dash: an autopilot watching the screen flaps through gaps, then the flyer falls', async () => {
    const { page, problems } = await open('sky-dash', { width, height, scale });
    await page.screenshot({ path: join(shots, `sky-dash-${tag}-start.png`) });
    // Reads the flyer's height and the next gap from the pixels and flaps when the flyer would sink
    // below the gap's middle by the next frame. A crash before the first point means another try.
    let outcome = '';
    for (let attempt = 0; attempt < 4 && outcome !== 'scored'; attempt++) {
      if (outcome === 'crashed') {
        await page.getByRole('dialog', { name: 'Game over' }).waitFor({ timeout: 5_000 });
        await playAgain(page);
      }
      outcome = await page.evaluate(`(() => new Promise((resolve) => {
        ${FIT}
        const live = document.querySelector('[aria-live]');
        const flap = () => document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
        const green = (d, i) => d[i + 1] > d[i] + 40 && d[i + 1] > d[i + 2] + 40;
        const column = (x) => {
          const [cx, top] = px(x, 0);
          const [, bottom] = px(x, 560);
          const d = ctx.getImageData(cx, top, 1, bottom - top).data;
          const rows = [];
          for (let i = 0; i < d.length; i += 4) rows.push(green(d, i));
          return rows.some(Boolean) ? rows : null;
        };
        let lastY = null;
        const started = performance.now();
        const tick = () => {
          if (/Score [1-9]/.test(live.textContent)) return resolve('scored');
          if (/Game over/.test(live.textContent)) return resolve('crashed');
          if (performance.now() - started > 15000) return resolve('timeout');
          const [fx, top] = px(110, 0);
          const strip = ctx.getImageData(fx, top, 1, Math.round(580 * s)).data;
          const yellow = [];
          for (let i = 0; i < strip.length; i += 4) if (strip[i] > 230 && strip[i + 1] > 180 && strip[i + 2] < 110) yellow.push(i / 4);
          const y = yellow.length ? (yellow[0] + yellow.at(-1)) / 2 / s : 300;
          let target = 300;
          for (let x = 92; x < 300; x += 4) {
            const rows = column(x);
            if (!rows) continue;
            const from = rows.findIndex((g, i) => i > 0 && !g && rows[i - 1]);
            const to = rows.findIndex((g, i) => i > from && g);
            // Only a strip showing a whole gap (172 high) tells where it is.
            if (from > 0 && Math.abs((to - from) / s - 172) < 12) {
              target = (from + to) / 2 / s + 20;
              break;
            }
          }
          const next = lastY === null ? y : y + (y - lastY);
          if (next > target && y >= (lastY ?? y)) flap();
          lastY = y;
          requestAnimationFrame(tick);
        };
        flap();
        requestAnimationFrame(tick);
      }))()`);
    }
    expect(outcome).toBe('scored');
    await page.screenshot({ path: join(shots, `sky-dash-${tag}-playing.png`) });
    const score = await expectGameOver(page, `sky-dash-${tag}`);
    expect(score).toBeGreaterThanOrEqual(1);
    await playAgain(page);
    expect(problems).toEqual([]);
  });

  test('bubble-pop: the keyboard pops a first group, then taps clear the board until no move is left', async () => {
    const { page, problems } = await open('bubble-pop', { width, height, scale });
    await page.screenshot({ path: join(shots, `bubble-pop-${tag}-start.png`) });
    // Walk the cursor along the rows, trying Space on each bubble until a group pops.
    for (let row = 0; row < 10 && !(await liveText(page)); row++) {
      for (let col = 0; col < 8 && !(await liveText(page)); col++) {
        await page.keyboard.press('Space');
        await page.keyboard.press(col < 7 ? 'ArrowRight' : 'ArrowUp');
      }
      for (let col = 0; col < 7; col++) await page.keyboard.press('ArrowLeft');
    }
    expect(await liveText(page)).toMatch(/^Score [1-9]/);
    await page.screenshot({ path: join(shots, `bubble-pop-${tag}-playing.png`) });
    // Then tap every cell, bottom up, as a player would, until the round ends.
    const ended = await page.evaluate(`(async () => {
      const box = document.querySelector('canvas').getBoundingClientRect();
      const k = box.width / 360;
      const tap = (x, y) => {
        const [cx, cy] = [box.left + x * k, box.top + y * k];
        document.elementFromPoint(cx, cy).dispatchEvent(new PointerEvent('pointerdown', { clientX: cx, clientY: cy, bubbles: true }));
      };
      for (let pass = 0; pass < 60; pass++) {
        for (let row = 0; row < 10; row++) for (let col = 0; col < 8; col++) tap(12 + (col + 0.5) * 42, 600 - (row + 0.5) * 42);
        await new Promise((resolve) => requestAnimationFrame(resolve));
        if (/Game over/.test(document.querySelector('[aria-live]').textContent)) return true;
      }
      return false;
    })()`);
    expect(ended).toBe(true);
    await expectGameOver(page, `bubble-pop-${tag}`);
    await playAgain(page);
    expect(problems).toEqual([]);
  });

  test('block-tower: a click lands a first block, then Space drops blocks until one misses', async () => {
    const { page, problems } = await open('block-tower', { width, height, scale });
    await page.screenshot({ path: join(shots, `block-tower-${tag}-start.png`) });
    const panel = page.getByRole('dialog', { name: 'Game over' });
    // A first drop can miss the base; like a player, start over until one lands.
    for (let attempt = 0; attempt < 5 && !/^Score 1/.test((await liveText(page)) ?? ''); attempt++) {
      if (await panel.isVisible()) await playAgain(page);
      await page.mouse.click(width / 2, height / 2);
      await page.waitForFunction(
        () => /^Score 1|Game over/.test(document.querySelector('[aria-live]')?.textContent ?? '') || !document.querySelector('[role="dialog"]')?.hasAttribute('hidden'),
        null,
        { timeout: 5_000 },
      );
    }
    expect(await liveText(page)).toBe('Score 1');
    await page.screenshot({ path: join(shots, `block-tower-${tag}-playing.png`) });
    // Then Space at uneven frame counts, until a block misses.
    const ended = await page.evaluate(`(async () => {
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      for (let drop = 0; drop < 300; drop++) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
        for (let f = 0; f < 4 + ((drop * 7) % 11); f++) await frame();
        if (/Game over/.test(document.querySelector('[aria-live]').textContent)) return true;
      }
      return false;
    })()`);
    expect(ended).toBe(true);
    await expectGameOver(page, `block-tower-${tag}`);
    await playAgain(page);
    expect(problems).toEqual([]);
  });
});

describe('around the play', () => {
  test('the canvas is named, described by the hint and reached by Tab with a visible ring; toggles say their state', async () => {
    const { page, problems } = await open('bubble-pop');
    const canvas = page.getByRole('application', { name: 'Bubble Pop' });
    await expect.poll(() => canvas.evaluate((el) => document.getElementById(el.getAttribute('aria-describedby')!)?.textContent)).toMatch(/matching bubbles/);
    await page.keyboard.press('Tab');
    expect(await canvas.evaluate((el) => el === document.activeElement && getComputedStyle(el).outlineStyle)).toBe('solid');
    const sound = page.getByRole('button', { name: 'Sound' });
    expect(await sound.getAttribute('aria-pressed')).toBe('true');
    await sound.click();
    expect(await sound.getAttribute('aria-pressed')).toBe('false');
    await page.screenshot({ path: join(shots, 'bubble-pop-focus.png') });
    expect(problems).toEqual([]);
  });

  test.each([
    ['de-DE', 'de', 'Zum Flattern', 'Ton', 'Spiel vorbei', 'Nochmal spielen', 'Spiel vorbei. Punkte: 0. Rekord: 0'],
    ['ja-JP', 'ja', 'スペースキーで羽ばたこう', 'サウンド', 'ゲームオーバー', 'もう一度遊ぶ', 'ゲームオーバー。スコア 0。ベスト 0'],
  ])('opened in a %s browser, the game speaks %s', async (locale, lang, hint, sound, over, again, spoken) => {
    const { page, problems } = await open('sky-dash', { locale });
    expect(await page.evaluate(() => document.documentElement.lang)).toBe(lang);
    expect(await page.locator('#fx-hint').textContent()).toContain(hint);
    await page.getByRole('button', { name: sound }).waitFor();
    // One flap, then the flyer falls to the ground without scoring.
    await page.keyboard.press('Space');
    const panel = page.getByRole('dialog', { name: over });
    await panel.waitFor({ state: 'visible', timeout: 20_000 });
    expect(await panel.getByRole('button').textContent()).toBe(again);
    expect(await liveText(page)).toBe(spoken);
    expect(problems).toEqual([]);
  });

  test.each([
    ['no-preference', false],
    ['reduce', true],
  ] as const)('with motion preference %s, a waiting flyer scene stays still: %s', async (preference, still) => {
    const { page } = await open('sky-dash', { reducedMotion: preference });
    const frames = await page.evaluate(async () => {
      const canvas = document.querySelector('canvas')!;
      const ctx = canvas.getContext('2d')!;
      const snap = () => {
        const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        let hash = 0;
        for (let i = 0; i < data.length; i += 16) hash = (hash * 31 + data[i]!) | 0;
        return hash;
      };
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      const seen = new Set<number>();
      for (let i = 0; i < 20; i++) {
        await frame();
        seen.add(snap());
      }
      return seen.size;
    });
    if (still) expect(frames).toBe(1);
    else expect(frames).toBeGreaterThan(1);
  });
});
