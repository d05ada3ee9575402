// The clip, sign-in, settings and hero tabs in the built client on the simulated backend.
// Screenshots of each screen in both themes land in test-results/account for a person to look at.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { seriousViolations } from './axe';
import { useHarness } from './harness';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/account');
mkdirSync(shots, { recursive: true });
const fixtures = join(import.meta.dirname, 'fixtures');
const harness = useHarness();

type Theme = 'dark' | 'light';
const themes: Theme[] = ['dark', 'light'];
const sizes: [number, number][] = [
  [480, 640],
  [1280, 800],
];

const byTestId = (page: Page, id: string) => page.locator(`[data-testid="${id}"]`);
const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });

async function newPage(): Promise<Page> {
  const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce', init: [startupRewardsTaken] });
  // These checks are about the tab screens; the flat honeycomb keeps the home view light.
  await page.addInitScript(refuseWebGL);
  return page;
}

/** Opens the client at a route; `query` adds simulated-backend flags. */
async function openAt(page: Page, hash: string, query = ''): Promise<void> {
  await harness().openClient(page, `/?mock&shellcheck${query}${hash}`);
}

/** The simulated backend of the page, called from inside it. */
function backend<T>(page: Page, call: string): Promise<T> {
  return page.evaluate(`(async (api) => (${call}))(window.__fyxShell.api.get())`) as Promise<T>;
}

/** Every size and theme: no serious axe finding in `selector`, and a screenshot for a person. */
async function lookAt(page: Page, name: string, selector: string, reopen: () => Promise<void>): Promise<void> {
  for (const theme of themes) {
    await page.evaluate((value) => localStorage.setItem('fyx.theme', value), theme);
    for (const [width, height] of sizes) {
      await page.setViewportSize({ width, height });
      await reopen();
      await page.locator(selector).first().waitFor();
      await page.waitForFunction(() => [...document.fonts].some((face) => face.family.includes('Material') && face.status === 'loaded'));
      await page.evaluate(() => document.fonts.ready);
      expect(await seriousViolations(page, selector), `${name} ${theme} ${width}x${height}`).toEqual([]);
      await page.screenshot({ path: join(shots, `${name}-${theme}-${width}x${height}.png`) });
    }
  }
  await page.evaluate(() => localStorage.setItem('fyx.theme', 'dark'));
  await page.setViewportSize({ width: 1280, height: 800 });
}

async function passAgeGate(page: Page): Promise<void> {
  await byTestId(page, 'age-sheet').waitFor();
  await byTestId(page, 'age-year').selectOption('1990');
  await byTestId(page, 'age-ok').click();
}

// Large picks are files on disk: the browser reads them by path instead of through the driver.
const scratch = mkdtempSync(join(tmpdir(), 'fyx-account-'));
function fileOfSize(name: string, bytes: number): string {
  const path = join(scratch, name);
  writeFileSync(path, Buffer.alloc(bytes, 7));
  return path;
}

describe('clip tab', () => {
  it('checks files before any request, asks for what is missing, and sends a clip in several parts', async () => {
    const page = await newPage();
    await openAt(page, '#/clip');
    await byTestId(page, 'clip-game-select').waitFor();
    const clipsBefore = await backend<number>(page, 'api.userClips("player_4821").then((p) => p.items.length)');

    await byTestId(page, 'clip-file').setInputFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') });
    await toast(page, 'That file type is not supported.').waitFor();
    await byTestId(page, 'clip-file').setInputFiles(join(fixtures, 'long-121s.webm'));
    await toast(page, 'That video is too long (2 minutes at most).').waitFor();
    expect(await byTestId(page, 'clip-name').textContent()).toBe('No file picked');
    await byTestId(page, 'clip-file').setInputFiles({ name: 'empty.mp4', mimeType: 'video/mp4', buffer: Buffer.alloc(0) });
    await toast(page, 'That file is empty.').waitFor();

    await byTestId(page, 'clip-go').click();
    await expect.poll(() => byTestId(page, 'clip-status').textContent()).toBe('Pick a video and the game first.');
    expect(await backend<number>(page, 'api.userClips("player_4821").then((p) => p.items.length)')).toBe(clipsBefore);

    // The picker button opens the hidden input, also from the keyboard.
    const chooser = page.waitForEvent('filechooser');
    await byTestId(page, 'pick-clip').focus();
    await page.keyboard.press('Enter');
    await (await chooser).setFiles(fileOfSize('RUN.MOV', 17_000_000));
    await expect.poll(() => byTestId(page, 'clip-name').textContent()).toBe('RUN.MOV (17.0 MB)');
    const game = await byTestId(page, 'clip-game-select').locator('option').nth(2).getAttribute('value');
    await byTestId(page, 'clip-game-select').selectOption(game!);
    await byTestId(page, 'clip-title').fill('  three parts  ');
    await byTestId(page, 'clip-go').click();
    await passAgeGate(page);
    await expect.poll(() => byTestId(page, 'clip-status').textContent()).toBe('Clip sent - It appears in Discover once approved.');
    expect(await byTestId(page, 'clip-name').textContent()).toBe('No file picked');
    const row = page.locator('[data-testid="clip-row"]').first();
    await expect.poll(() => row.getAttribute('data-status')).toBe('in_review');
    expect(await row.locator('b').textContent()).toBe('three parts');
    expect(await row.locator('[data-testid="clip-state"]').textContent()).toBe('In review');
    const sent = await backend<{ durationS: number; slug: string }>(
      page,
      'api.userClips("player_4821").then((p) => ({ durationS: p.items[0].durationS, slug: p.items[0].game.slug }))',
    );
    // Not a real video: its length cannot be read, so it goes with the default.
    expect(sent).toEqual({ durationS: 10, slug: game });

    // A real video: its measured length is what the clip is created with.
    await byTestId(page, 'clip-file').setInputFiles(join(fixtures, 'two-seconds.webm'));
    await expect.poll(() => byTestId(page, 'clip-name').textContent()).toMatch(/^two-seconds\.webm \(0\.0 MB\)$/);
    await byTestId(page, 'clip-game-select').selectOption(game!);
    await byTestId(page, 'clip-go').click();
    await expect.poll(() => byTestId(page, 'clip-status').textContent()).toBe('Clip sent - It appears in Discover once approved.');
    expect(await backend<number>(page, 'api.userClips("player_4821").then((p) => p.items[0].durationS)')).toBe(2);

    await lookAt(page, 'clip', '[data-testid="tab-clip"]', async () => {
      await openAt(page, '#/clip');
      await page.locator('[data-testid="clip-row"]').first().waitFor();
    });
  });

  it('keeps the form filled when the completion is refused', async () => {
    const page = await newPage();
    await openAt(page, '#/clip', '&mockFail=clipComplete');
    await byTestId(page, 'clip-file').setInputFiles(fileOfSize('run.mp4', 9_000_000));
    await expect.poll(() => byTestId(page, 'clip-name').textContent()).toBe('run.mp4 (9.0 MB)');
    const game = await byTestId(page, 'clip-game-select').locator('option').nth(1).getAttribute('value');
    await byTestId(page, 'clip-game-select').selectOption(game!);
    await byTestId(page, 'clip-title').fill('again');
    await byTestId(page, 'clip-go').click();
    await passAgeGate(page);
    await expect.poll(() => byTestId(page, 'clip-status').textContent()).toBe('Something went wrong. Try again.');
    expect(await byTestId(page, 'clip-name').textContent()).toBe('run.mp4 (9.0 MB)');
    expect(await byTestId(page, 'clip-title').inputValue()).toBe('again');
    expect(await byTestId(page, 'clip-go').isEnabled()).toBe(true);
    expect(await byTestId(page, 'clip-progress').isVisible()).toBe(true);
    // The clip it created is gone again, so nothing is left "uploading".
    const statuses = await backend<string[]>(page, 'api.userClips("player_4821").then((p) => p.items.map((c) => c.status))');
    expect(statuses).not.toContain('uploading');
  });
});

describe('sign-in tab', () => {
  it('has no providers on this device, links the legal pages on the platform site, and plays as a guest', async () => {
    const page = await newPage();
    await openAt(page, '#/signin');
    for (const [id, name] of [
      ['signin-apple', 'Apple'],
      ['signin-google', 'Google'],
    ]) {
      await byTestId(page, id).click();
      await toast(page, `Signing in with ${name} is not available on this device yet.`).waitFor();
    }
    const links = await byTestId(page, 'signin-fine')
      .locator('a')
      .evaluateAll((anchors) => anchors.map((a) => [a.textContent, (a as HTMLAnchorElement).href, (a as HTMLAnchorElement).target, (a as HTMLAnchorElement).rel]));
    expect(links).toEqual([
      ['Terms of Use', expect.stringMatching(/^https:\/\/[^/]+\/legal\/terms$/), '_blank', 'noopener noreferrer'],
      ['Privacy', expect.stringMatching(/^https:\/\/[^/]+\/legal\/privacy$/), '_blank', 'noopener noreferrer'],
    ]);
    expect(links[0]![1]).not.toContain('127.0.0.1');
    await lookAt(page, 'signin', '[data-testid="tab-signin"]', () => openAt(page, '#/signin'));
    await byTestId(page, 'signin-play').click();
    await expect.poll(() => page.evaluate(() => document.getElementById('app')?.getAttribute('data-view'))).toBe('home');
  });
});
