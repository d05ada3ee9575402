// What the end-to-end files share about looking at screens: the themes and window sizes every
// screen is seen in, and the test-id locator.
import type { Page } from 'playwright-core';

export type Theme = 'dark' | 'light';
export const themes: Theme[] = ['dark', 'light'];
export const screenSizes: [number, number][] = [
  [480, 640],
  [1280, 800],
];

export const byTestId = (page: Page, id: string) => page.locator(`[data-testid="${id}"]`);
