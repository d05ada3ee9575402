// What the end-to-end files share about looking at screens: the themes and window sizes every
// screen is seen in, the test-id locator, and reaching a control by keyboard.
import type { Page } from 'playwright-core';
import { expect } from 'vitest';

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
