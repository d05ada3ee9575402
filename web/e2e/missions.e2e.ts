// Missions and the start-up rewards in the built client on the simulated backend: the missions
// sheet and its tabs, the welcome gift and the daily chest on a fresh account, the dialogs
// waiting out a game, and the failures. Screenshots land in test-results/missions.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useHarness } from './harness';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, lookAt, type Theme, themes } from './screens';

const shots = join(import.meta.dirname, '../test-results/missions');
mkdirSync(shots, { recursive: true });
const harness = useHarness();

async function newPage({ width = 1280, height = 800, theme = 'dark' as Theme } = {}): Promise<{ page: Page; context: BrowserContext; logs: string[] }> {
  const page = await harness().newPage({ width, height, reducedMotion: 'reduce' });
  const context = page.context();
  await context.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  // The flat honeycomb: these checks are about the sheet and the dialogs above it.
  await context.addInitScript(refuseWebGL);
  const logs: string[] = [];
  page.on('console', (message) => logs.push(message.text()));
  return { page, context, logs };
}

const view = (page: Page) => page.evaluate(() => document.getElementById('app')?.getAttribute('data-view'));

/** Puts both start-up dialogs off for this start, as a player pressing "Later" would. */
async function putOffStartup(page: Page): Promise<void> {
  await byTestId(page, 'first-later').click();
  await byTestId(page, 'daily-later').click();
  await byTestId(page, 'reward-daily').waitFor({ state: 'detached' });
}

async function openMissions(page: Page, query = '?mock', rest = ''): Promise<void> {
  await harness().openClient(page, `/${query}#/missions${rest}`);
  await putOffStartup(page);
  await page.locator('.ms-body:not(:has(.k-loading))').waitFor();
}

async function look(page: Page, name: string, selector: string): Promise<void> {
  await lookAt(page, selector, (width, height) => join(shots, `${name}-${width}x${height}.png`));
}

describe('missions sheet', () => {
  it('claims a finished mission, shows it claimed, and goes back home on Escape', async () => {
    const { page } = await newPage();
    await openMissions(page);
    expect(await page.evaluate(() => document.getElementById('app')!.classList.contains('over-petek'))).toBe(true);
    const rows = page.locator('.ms-row');
    expect(await rows.evaluateAll((els) => els.map((el) => [el.getAttribute('data-id'), el.getAttribute('data-done')]))).toEqual([
      ['mi1', 'false'],
      ['mi2', 'true'],
      ['mi3', 'false'],
    ]);
    expect(await page.locator('[data-id="mi1"] .ms-line').textContent()).toBe('+100 Coins · 8 h left · 2 / 3');
    const coins = Number((await byTestId(page, 'coins').textContent())!.replace(/\D/g, ''));
    await page.locator('[data-id="mi2"] [data-testid="mission-claim"]').click();
    await page.locator('[data-id="mi2"] [data-testid="mission-claimed"]').waitFor();
    await page.locator('.qx-ach', { hasText: 'Play for 20 minutes' }).waitFor();
    expect(Number((await byTestId(page, 'coins').textContent())!.replace(/\D/g, ''))).toBe(coins + 150);
    expect(await byTestId(page, 'mission-claim').count()).toBe(0);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => location.hash === '#/' && document.getElementById('app')?.getAttribute('data-view') === 'home');
    expect(await page.evaluate(() => document.getElementById('app')!.classList.contains('over-petek'))).toBe(false);
  });

  it('opens the chest on the daily tab and shows the 30 days inside the card', async () => {
    const { page } = await newPage();
    await openMissions(page, '?mock', '/daily');
    expect(await byTestId(page, 'ms-switch-daily').getAttribute('aria-selected')).toBe('true');
    expect(await page.locator('.rw-week .rw-day').evaluateAll((els) => els.map((el) => el.getAttribute('data-status')))).toEqual([
      'today', 'locked', 'locked', 'locked', 'locked', 'locked', 'locked',
    ]);
    await byTestId(page, 'daily-claim-inline').click();
    await page.locator('.qx-ach', { hasText: 'Daily reward' }).waitFor();
    await page.locator('[data-testid="daily-claim-inline"][disabled]', { hasText: 'Come back tomorrow' }).waitFor();
    expect(await byTestId(page, 'daily-dot').isHidden()).toBe(true);
    await byTestId(page, 'ladder-toggle').click();
    const cells = byTestId(page, 'chest-card').locator('.rw-cell');
    expect(await cells.count()).toBe(30);
    expect(await cells.evaluateAll((els) => els.slice(0, 2).map((el) => el.getAttribute('data-status')))).toEqual(['claimed', 'locked']);
    expect(await byTestId(page, 'ladder-toggle').textContent()).toContain('Hide');
    expect(await page.locator('.ms-today').textContent()).toBe("Today's missions");
  });

  it('switches tabs by their chips and shows the empty event tab', async () => {
    const { page } = await newPage();
    await openMissions(page);
    await byTestId(page, 'ms-switch-events').click();
    await page.waitForFunction(() => location.hash === '#/missions/events');
    await page.locator('.ms-body', { hasText: 'No event right now.' }).waitFor();
    await byTestId(page, 'ms-switch-missions').click();
    await page.waitForFunction(() => location.hash === '#/missions');
    await page.locator('.ms-row').first().waitFor();
  });

  it('shows an error with a retry when the mission list fails', async () => {
    const { page, logs } = await newPage();
    await openMissions(page, '?mock&mockFail=missions');
    await byTestId(page, 'error').waitFor();
    expect(await byTestId(page, 'retry').isVisible()).toBe(true);
    expect(logs.some((line) => line.startsWith('[missions] load failed'))).toBe(true);
  });

  it('is worked by keyboard with a visible focus, the backdrop and grab closing it', async () => {
    const { page } = await newPage({ width: 480, height: 640 });
    await openMissions(page);
    const focused: string[] = [];
    for (let i = 0; i < 16; i++) {
      await page.keyboard.press('Tab');
      const step = await page.evaluate(() => {
        const el = document.activeElement as HTMLElement;
        // Past the last control the focus leaves the page for the browser's own.
        if (el === document.body) return { id: 'body', outline: 'past the page' };
        return { id: el.getAttribute('data-testid') ?? el.className, outline: getComputedStyle(el).outlineStyle };
      });
      if (step.outline === 'none') throw new Error(`no visible focus on ${step.id}`);
      focused.push(step.id);
    }
    for (const id of ['back', 'ms-grab', 'ms-switch-daily', 'ms-switch-missions', 'ms-switch-events', 'mission-claim']) expect(focused).toContain(id);
    await byTestId(page, 'ms-grab').focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => location.hash === '#/');
  });

  describe.each(themes)('in the %s theme', (theme) => {
    it('has no serious accessibility finding on its three tabs', async () => {
      const { page } = await newPage({ theme });
      await openMissions(page);
      for (const tab of ['missions', 'daily', 'events']) {
        await byTestId(page, `ms-switch-${tab}`).click();
        await page.locator(`.ms-screen[data-tab="${tab}"] .ms-body:not(:has(.k-loading))`).waitFor();
        if (tab === 'daily') await byTestId(page, 'ladder-toggle').click();
        await look(page, `missions-${tab}-${theme}`, '.ms-screen');
      }
    }, 120_000);
  });
});

describe('start-up rewards', () => {
  it('welcomes a fresh account with a hero to pick, then offers the chest, and nothing on the next start', async () => {
    const { page } = await newPage();
    await harness().openClient(page);
    await byTestId(page, 'reward-first').waitFor();
    expect(await byTestId(page, 'first-gift').textContent()).toBe('+500 Coins');
    await byTestId(page, 'hero-grid').waitFor();
    expect(await byTestId(page, 'first-claim').isDisabled()).toBe(true);
    await byTestId(page, 'hero-wizard').click();
    await byTestId(page, 'first-claim').click();
    await page.locator('.qx-ach', { hasText: 'Welcome to FYX!' }).waitFor();
    await byTestId(page, 'reward-daily').waitFor();
    expect(await byTestId(page, 'reward-first').count()).toBe(0);
    await byTestId(page, 'daily-claim').click();
    await byTestId(page, 'reward-daily').waitFor({ state: 'detached' });
    await page.locator('.qx-ach', { hasText: 'Daily reward' }).waitFor();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('fyx.mock.p4b') ?? '{}').me?.heroId)).toBe('wizard');

    // The next start: the chest and the gift are taken, so the daily tab opens with no dialog.
    await harness().openClient(page, '/?mock#/missions/daily');
    await page.locator('[data-testid="daily-claim-inline"][disabled]').waitFor();
    expect(await page.locator('[data-testid^="reward-"]').count()).toBe(0);
  });

  it('lets the player claim the gift without a hero when the hero list fails, and put the chest off', async () => {
    const { page } = await newPage();
    await harness().openClient(page, '/?mock&mockFail=heroes');
    await byTestId(page, 'reward-first').waitFor();
    await page.locator('[data-testid="first-claim"]:not([disabled])').waitFor();
    expect(await byTestId(page, 'hero-grid').count()).toBe(0);
    await byTestId(page, 'first-claim').click();
    await byTestId(page, 'reward-daily').waitFor();
    await page.keyboard.press('Escape');
    await byTestId(page, 'reward-daily').waitFor({ state: 'detached' });
    expect(await view(page)).toBe('home');
  });

  it('closes only the top dialog on Escape, leaving the missions sheet beneath', async () => {
    const { page } = await newPage();
    await harness().openClient(page, '/?mock#/missions');
    await byTestId(page, 'reward-first').waitFor();
    await page.keyboard.press('Escape');
    await byTestId(page, 'reward-daily').waitFor();
    expect(await byTestId(page, 'reward-first').count()).toBe(0);
    await page.keyboard.press('Escape');
    await byTestId(page, 'reward-daily').waitFor({ state: 'detached' });
    expect(await page.evaluate(() => location.hash)).toBe('#/missions');
    expect(await byTestId(page, 'tab-missions').isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => location.hash === '#/');
  });

  it('waits while a game is open and shows the welcome once the player leaves it', async () => {
    const { page } = await newPage();
    // The rewards module is held back until the player is in a game.
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route(/\/assets\/rewards-[\w-]{8}\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await harness().openClient(page);
    await page.evaluate(() => (location.hash = '#/play/block-tower?from=petek'));
    await page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') === 'game');
    release();
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((entry) => /\/rewards-[\w-]{8}\.js$/.test(entry.name)));
    // The module has read the reward state within a few frames; no dialog may cover the game.
    await page.waitForFunction(() => document.querySelector('.game-layer')?.getAttribute('data-state') !== 'idle');
    await page.evaluate(() => new Promise((resolve) => {
      let frames = 10;
      const next = () => (--frames === 0 ? resolve(null) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }));
    expect(await page.locator('[data-testid^="reward-"]').count()).toBe(0);
    await page.evaluate(() => (location.hash = '#/'));
    await byTestId(page, 'reward-first').waitFor();
    expect(await view(page)).toBe('home');
  });

  describe.each(themes)('in the %s theme', (theme) => {
    it('has no serious accessibility finding in either dialog', async () => {
      const { page } = await newPage({ theme });
      await harness().openClient(page);
      await byTestId(page, 'hero-grid').waitFor();
      await look(page, `welcome-${theme}`, '[data-testid="reward-first"]');
      await byTestId(page, 'first-later').click();
      await byTestId(page, 'reward-daily').waitFor();
      await byTestId(page, 'ladder-toggle').click();
      await look(page, `daily-${theme}`, '[data-testid="reward-daily"]');
    }, 120_000);
  });
});
