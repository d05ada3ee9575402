// The clip, sign-in, settings and hero tabs in the built client on the simulated backend.
// Screenshots of each screen in both themes land in test-results/account for a person to look at.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useHarness } from './harness';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, fileChoosers, lookAt, themes } from './screens';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/account');
mkdirSync(shots, { recursive: true });
const fixtures = join(import.meta.dirname, 'fixtures');
const harness = useHarness();

const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });

async function newPage(): Promise<Page> {
  const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce', init: [startupRewardsTaken] });
  // These checks are about the tab screens; the flat honeycomb keeps the home view light.
  await page.addInitScript(refuseWebGL);
  return page;
}

/** Opens the client at a route; `query` adds simulated-backend flags. */
async function openAt(page: Page, hash: string, query = ''): Promise<void> {
  // The same address again would only be a same-page hash change: leave first, so the client starts anew.
  await page.goto('about:blank');
  await harness().openClient(page, `/?mock&shellcheck${query}${hash}`);
}

/** The simulated backend of the page, called from inside it. */
function backend<T>(page: Page, call: string): Promise<T> {
  return page.evaluate(`(async (api) => (${call}))(window.__fyxShell.api.get())`) as Promise<T>;
}

/** In both themes: no serious axe finding in `selector`, and a screenshot at each size for a person. */
async function looks(page: Page, name: string, selector: string, reopen: () => Promise<void>): Promise<void> {
  for (const theme of themes) {
    await page.evaluate((value) => localStorage.setItem('fyx.theme', value), theme);
    await reopen();
    await page.locator(selector).first().waitFor();
    await page.waitForFunction(() => [...document.fonts].some((face) => face.family.includes('Material') && face.status === 'loaded'));
    await page.evaluate(() => document.fonts.ready);
    await lookAt(page, selector, (width, height) => join(shots, `${name}-${theme}-${width}x${height}.png`));
  }
  await page.evaluate(() => localStorage.setItem('fyx.theme', 'dark'));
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
    const nextChooser = fileChoosers(page);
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
    await byTestId(page, 'pick-clip').focus();
    await page.keyboard.press('Enter');
    await (await nextChooser()).setFiles(fileOfSize('RUN.MOV', 17_000_000));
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

    await looks(page, 'clip', '[data-testid="tab-clip"]', async () => {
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
    await looks(page, 'signin', '[data-testid="tab-signin"]', () => openAt(page, '#/signin'));
    await byTestId(page, 'signin-play').click();
    await expect.poll(() => page.evaluate(() => document.getElementById('app')?.getAttribute('data-view'))).toBe('home');
  });
});

describe('settings tab', () => {
  const openSettings = async (page: Page, query = '') => {
    await openAt(page, '#/settings', query);
    await byTestId(page, 'notif-marketing').waitFor();
  };

  it('keeps theme, language and switches across a reload, edits the honeycomb, unblocks, invites and takes a photo', async () => {
    const page = await newPage();
    const nextChooser = fileChoosers(page);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await openSettings(page);
    const blocked = await backend<string>(page, 'api.feed().then(async (p) => { const h = p.items[0].user.handle; await api.block(h, true); return h; })');

    await byTestId(page, 'theme-light').click();
    await byTestId(page, 'notif-follow').click();
    await expect.poll(() => backend<boolean | undefined>(page, 'api.notifPrefs().then((p) => p.categories.follow)')).toBe(false);
    await byTestId(page, 'lang').selectOption('de');
    await expect.poll(() => page.evaluate(() => document.documentElement.lang)).toBe('de');
    await openSettings(page);
    expect(await page.evaluate(() => document.documentElement.classList.contains('light'))).toBe(true);
    expect(await byTestId(page, 'theme-light').getAttribute('aria-pressed')).toBe('true');
    expect(await byTestId(page, 'lang').inputValue()).toBe('de');
    expect(await byTestId(page, 'notif-follow').getAttribute('aria-checked')).toBe('false');
    await byTestId(page, 'lang').selectOption('en');
    await byTestId(page, 'theme-dark').click();

    const slugs = () => byTestId(page, 'petek-list').locator('[data-slug]').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-slug')));
    const before = await slugs();
    expect(before.length).toBeGreaterThan(1);
    await byTestId(page, `remove-${before[0]}`).click();
    await expect.poll(slugs).not.toContain(before[0]);
    await byTestId(page, 'petek-reset').click();
    await expect.poll(async () => (await slugs()).length).toBe(before.length);

    await byTestId(page, `unblock-${blocked}`).click();
    await toast(page, `${blocked} is unblocked`).waitFor();
    await expect.poll(() => byTestId(page, 'blocked').textContent()).toBe('You have not blocked anyone.');

    await byTestId(page, 'invite').click();
    await toast(page, 'Link copied').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/^https:\/\/[^/]+\/i\/[A-Z0-9]+$/);

    for (const [file, text] of [
      [fileOfSize('big.png', 9_000_000), 'That file is too big. Use a JPEG, PNG or WebP photo up to 8 MB.'],
      [fileOfSize('me.PNG', 2_000), 'Photo sent for review'],
    ]) {
      await byTestId(page, 'settings-photo').click();
      await (await nextChooser()).setFiles(file!);
      await toast(page, text!).waitFor();
    }

    await looks(page, 'settings', '[data-testid="tab-settings"]', () => openSettings(page));
  });

  it('rolls a refused switch back', async () => {
    const page = await newPage();
    await openSettings(page, '&mockFail=setNotifPrefs');
    await byTestId(page, 'notif-follow').click();
    await toast(page, 'Something went wrong. Try again.').waitFor();
    await expect.poll(() => byTestId(page, 'notif-follow').getAttribute('aria-checked')).toBe('true');
  });

  it('says nothing about gems while the wallet fails, and cannot be confirmed until it reads', async () => {
    const page = await newPage();
    await openSettings(page, '&mockFail=wallet');
    await byTestId(page, 'delete-account').click();
    await byTestId(page, 'delete-warning').locator('button').waitFor();
    expect(await byTestId(page, 'delete-warning').textContent()).not.toContain('You have no paid Gems.');
    await byTestId(page, 'delete-ack').check();
    await byTestId(page, 'delete-type').fill('DELETE');
    expect(await byTestId(page, 'delete-go').isDisabled()).toBe(true);
    await looks(page, 'delete-wallet-failed', '[data-testid="delete-sheet"]', async () => {
      await openSettings(page, '&mockFail=wallet');
      await byTestId(page, 'delete-account').click();
      await byTestId(page, 'delete-warning').locator('button').waitFor();
    });

  });

  it('gates the deletion and starts a fresh guest after it', async () => {
    const page = await newPage();
    await openSettings(page);
    await byTestId(page, 'notif-follow').click();
    await expect.poll(() => backend<boolean | undefined>(page, 'api.notifPrefs().then((p) => p.categories.follow)')).toBe(false);
    await byTestId(page, 'delete-account').click();
    await expect.poll(() => byTestId(page, 'delete-warning').textContent()).toBe('You have no paid Gems.');
    await byTestId(page, 'delete-type').fill(' delete ');
    await byTestId(page, 'delete-ack').check();
    expect(await byTestId(page, 'delete-go').isDisabled()).toBe(true);
    await byTestId(page, 'delete-type').fill(' DELETE ');
    expect(await byTestId(page, 'delete-go').isDisabled()).toBe(false);
    await looks(page, 'delete', '[data-testid="delete-sheet"]', async () => {
      await openSettings(page);
      await byTestId(page, 'delete-account').click();
      await expect.poll(() => byTestId(page, 'delete-warning').textContent()).toBe('You have no paid Gems.');
    });
    await byTestId(page, 'delete-type').fill('DELETE');
    await byTestId(page, 'delete-ack').check();
    await byTestId(page, 'delete-go').click();
    await page.waitForURL(/#\/$/);
    // The fresh guest's page may still be starting: its debug global comes after the home view.
    await page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') === 'home' && '__fyxShell' in window);
    await expect.poll(() => backend<boolean | undefined>(page, 'api.notifPrefs().then((p) => p.categories.follow)')).toBe(true);
  });
});
