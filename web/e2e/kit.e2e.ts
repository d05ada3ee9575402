import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useHarness } from './harness';
import { byTestId } from './screens';

const harnessOf = useHarness();
const open = (page: Page, hash?: string) => harnessOf().openKit(page, hash);

describe('router and placeholders', () => {
  it('shows the placeholder of a tab route with its back link home', async () => {
    const page = await harnessOf().newPage();
    await open(page, '#/make');
    await byTestId(page, 'tab-make').waitFor();
    expect(await byTestId(page, 'tab-make').locator('h1').textContent()).toBe('Make Game');
    const back = byTestId(page, 'tab-make').locator('[data-testid="back"]');
    expect(await back.getAttribute('aria-label')).toBe('Back');
    await back.click();
    await byTestId(page, 'view-home').waitFor({ state: 'attached' });
    expect(await page.evaluate(() => location.hash)).toBe('#/');
  });

  it('shows the offline error for a screen chunk that fails once, and its retry loads the screen', async () => {
    const page = await harnessOf().newPage();
    await open(page);
    harnessOf().failNext('/assets/fixture-screen');
    const logged: string[] = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.evaluate(() => (location.hash = '#/store'));
    const error = byTestId(page, 'error');
    await error.waitFor();
    expect(await error.getAttribute('data-kind')).toBe('offline');
    expect(logged.some((text) => text.startsWith('[screen] chunk failed store'))).toBe(true);
    await byTestId(page, 'retry').click();
    await byTestId(page, 'store-loaded').waitFor();
  });

  it('loads a chunk whose address keeps failing under a fresh address on retry', async () => {
    const page = await harnessOf().newPage();
    await open(page);
    // Two failures of the same address: what an engine that replays a failed import shows.
    harnessOf().failNext('/assets/fixture-screen');
    harnessOf().failNext('/assets/fixture-screen');
    await page.evaluate(() => (location.hash = '#/store'));
    await byTestId(page, 'retry').click();
    await byTestId(page, 'store-loaded').waitFor();
    expect(harnessOf().requests.filter((path) => path.startsWith('/assets/fixture-screen')).at(-1)).toMatch(/\?retry=\d+$/);
  });
});

describe('status blocks', () => {
  it('shows the slow notice after about 8 s of loading', async () => {
    const page = await harnessOf().newPage();
    await page.clock.install();
    await open(page);
    // A paused clock moves only when the test says so.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    await page.evaluate(() => window.kit.showSkeleton());
    const notice = byTestId(page, 'skeleton').locator('.k-slow');
    await page.clock.runFor(7990);
    expect(await notice.isVisible()).toBe(false);
    await page.clock.runFor(10);
    await notice.waitFor({ state: 'visible' });
    expect(await notice.textContent()).toBe('Still loading. Your connection looks slow.');
  });

  it.each([
    ['reduce', 0],
    // three rows, each with an avatar and two shimmering lines
    ['no-preference', 9],
  ] as const)('with reduced motion %s, %i skeleton animations run', async (reducedMotion, expected) => {
    const page = await harnessOf().newPage({ reducedMotion });
    await open(page);
    await page.evaluate(() => window.kit.showSkeleton());
    const running = await page.evaluate(
      () => [...document.querySelectorAll('.k-skel *')].flatMap((el) => el.getAnimations()).length,
    );
    expect(running).toBe(expected);
  });

  it('builds every block without an inline style attribute under the style policy', async () => {
    const page = await harnessOf().newPage();
    await open(page);
    await page.evaluate(async () => {
      window.kit.showGallery();
      await window.kit.showHx();
    });
    expect(await page.locator('h1.title').evaluate((el) => getComputedStyle(el).fontSize)).toBe('30px');
    expect(await page.evaluate(() => window.kit.violations)).toEqual([]);
  });
});

describe('sheets', () => {
  it('closes the topmost sheet first on Escape', async () => {
    const page = await harnessOf().newPage({ width: 480, height: 640 });
    await open(page);
    await page.evaluate(async () => {
      await window.kit.openSheet('lower', 'Lower');
      await window.kit.openSheet('upper', 'Upper');
    });
    await page.keyboard.press('Escape');
    await byTestId(page, 'upper').waitFor({ state: 'detached' });
    expect(await byTestId(page, 'lower').isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await byTestId(page, 'lower').waitFor({ state: 'detached' });
  });

  it('answers a confirmation from the keyboard', async () => {
    const page = await harnessOf().newPage();
    await open(page);
    const answer = page.evaluate(() => window.kit.confirm());
    await byTestId(page, 'leave-yes').waitFor();
    await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('leave-yes');
    await page.keyboard.press('Enter');
    expect(await answer).toBe(true);
  });
});
