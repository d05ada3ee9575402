// What the end-to-end files share about looking at screens: the themes and window sizes every
// screen is seen in, the test-id locator, reaching a control by keyboard, file pickers, and one
// look at a view.
import type { FileChooser, Page } from 'playwright-core';
import { expect } from 'vitest';
import { seriousViolations } from './axe';

export type Theme = 'dark' | 'light';
export const themes: Theme[] = ['dark', 'light'];
export const screenSizes: [number, number][] = [
  [480, 640],
  [1280, 800],
];

export const byTestId = (page: Page, id: string) => page.locator(`[data-testid="${id}"]`);

/** Tabs until the control with `testid` has the focus, checking a visible focus ring on it. */
export async function tabTo(page: Page, testid: string, presses = 30): Promise<void> {
  for (let i = 0; i < presses; i++) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => {
      const el = document.activeElement as HTMLElement | null;
      return { id: el?.getAttribute('data-testid'), outline: el ? getComputedStyle(el).outlineStyle : 'none' };
    });
    if (focused.id === testid) {
      expect(focused.outline, testid).not.toBe('none');
      return;
    }
  }
  throw new Error(`${testid} was not reached by keyboard`);
}

/**
 * The file pickers `page` opens, one by one. Playwright starts intercepting pickers when the first
 * listener is added, without waiting for the browser to agree: a picker opened right after
 * `waitForEvent('filechooser')` can slip through and open natively, unseen. Call this before the
 * page loads, so interception is in place long before any picker opens.
 */
export function fileChoosers(page: Page): () => Promise<FileChooser> {
  const opened: FileChooser[] = [];
  page.on('filechooser', (chooser) => opened.push(chooser));
  return async () => {
    await expect.poll(() => opened.length, { timeout: 30000 }).toBeGreaterThan(0);
    return opened.shift()!;
  };
}

/**
 * One look at a view, once its entrance animations ended: no serious or critical axe finding
 * inside `selector` (checked once, at the page's size: the markup is the same at every size), then
 * a screenshot at each screen size, with the pictures in view decoded first. The page gets its
 * size back afterwards.
 */
export async function lookAt(page: Page, selector: string, shot: (width: number, height: number) => string): Promise<void> {
  // A view still fading in reads to axe as too faint: its running finite animations end first.
  await page.locator(selector).evaluate((root) =>
    Promise.all(
      root
        .getAnimations({ subtree: true })
        .filter((animation) => animation.playState === 'running' && animation.effect?.getComputedTiming().endTime !== Infinity)
        .map((animation) => animation.finished.catch(() => {})),
    ),
  );
  expect(await seriousViolations(page, selector)).toEqual([]);
  const before = page.viewportSize()!;
  for (const [width, height] of screenSizes) {
    await page.setViewportSize({ width, height });
    // Lazy pictures out of view never load, so only those in view are waited for.
    await page.evaluate(() =>
      Promise.all(
        [...document.images]
          .filter((img) => {
            const { top, bottom } = img.getBoundingClientRect();
            return bottom > 0 && top < innerHeight;
          })
          .map((img) => img.decode().catch(() => {})),
      ),
    );
    await page.screenshot({ path: shot(width, height), animations: 'disabled' });
  }
  await page.setViewportSize(before);
}
