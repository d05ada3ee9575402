// The kit in both themes at the smallest and the default window size. The screenshots land in
// test-results/kit for a person to look at; the checks hold the theme's marks to its tokens.
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { screenshotDir, useHarness } from './harness';

const harnessOf = useHarness();

const themes = [
  ['dark', 'rgb(12, 17, 29)', '#0c111d'],
  ['light', 'rgb(238, 241, 247)', '#eef1f7'],
] as const;
const sizes = [
  [480, 640],
  [1280, 800],
] as const;

describe.each(themes)('%s theme', (theme, background, token) => {
  it.each(sizes)('at %i × %i', async (width, height) => {
    const page = await harnessOf().newPage({ width, height });
    await harnessOf().openKit(page);
    await page.evaluate((preference) => window.kit.setTheme(preference), theme);
    expect(await page.locator('html').getAttribute('data-theme')).toBe(theme);
    expect(await page.locator('meta[name="theme-color"]').getAttribute('content')).toBe(token);
    expect(await page.locator('#app').evaluate((el) => getComputedStyle(el).backgroundColor)).toBe(background);
    await page.evaluate(() => document.fonts.ready);

    const name = (what: string) => join(screenshotDir, `${what}-${theme}-${width}x${height}.png`);
    await page.evaluate(() => window.kit.showGallery());
    await page.locator('.gallery img').evaluateAll((images) =>
      Promise.all(images.map((img) => (img as HTMLImageElement).decode().catch(() => {}))),
    );
    await page.screenshot({ path: name('gallery'), fullPage: false });
    await page.locator('.screens').evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await page.screenshot({ path: name('gallery-end') });
    await page.evaluate(() => window.kit.showHx());
    await page.screenshot({ path: name('hx') });
    await page.evaluate(() => window.kit.showPlaceholder('hero'));
    await page.locator('.tab-soon img').evaluate((img) => (img as HTMLImageElement).decode().catch(() => {}));
    await page.screenshot({ path: name('placeholder') });
    const answer = page.evaluate(() => window.kit.confirm());
    await page.locator('[data-testid="leave-yes"]').waitFor();
    await page.screenshot({ path: name('confirm'), animations: 'disabled' });
    await page.locator('[data-testid="leave-no"]').click();
    expect(await answer).toBe(false);
  });
});
