// The staff console in the built client: the gates, renewal, failures and hostile service text on
// the plain admin path, with the fake admin service answering through request interception; each
// role's pages and every page's actions on the offline console, where the same fake is built in
// ("?mock"). Screenshots of every gate and page land in test-results/admin.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page, Route } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { memoryStore } from '../src/admin/session';
import { createAdminFake } from '../src/mock/admin';
import { seriousViolations } from './axe';
import { useHarness } from './harness';
import { byTestId, screenSizes } from './screens';

const shots = join(import.meta.dirname, '../test-results/admin');
mkdirSync(shots, { recursive: true });
const harness = useHarness();

type Patch = (path: string, body: unknown, status: number) => { status: number; body: unknown } | undefined;

interface Served {
  page: Page;
  /** Paths of the API calls the page made. */
  calls: string[];
  /** Rewrites or replaces answers; `abort` makes the next call to a path fail at the network. */
  patches: Patch[];
  abortNext: string[];
}

/** A page whose "/api/v1" calls are answered by a fresh fake admin service. */
async function servedPage(stored: Record<string, string> = {}): Promise<Served> {
  const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce' });
  await page.context().addInitScript((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
  }, stored);
  const fake = createAdminFake({ store: memoryStore() });
  const served: Served = { page, calls: [], patches: [], abortNext: [] };
  await page.route('**/api/v1/**', async (route: Route) => {
    const request = route.request();
    const url = new URL(request.url());
    const path = url.pathname.replace('/api/v1', '');
    served.calls.push(`${request.method()} ${path}`);
    const cut = served.abortNext.indexOf(path);
    if (cut >= 0) {
      served.abortNext.splice(cut, 1);
      return route.abort('connectionfailed');
    }
    const response = await fake(request.url(), { method: request.method(), headers: await request.allHeaders(), body: request.postData() ?? undefined });
    const text = await response.text();
    let answer = { status: response.status, body: text ? (JSON.parse(text) as unknown) : undefined };
    for (const patch of served.patches) answer = patch(path, answer.body, answer.status) ?? answer;
    await route.fulfill({ status: answer.status, contentType: 'application/json', body: answer.body === undefined ? '' : JSON.stringify(answer.body) });
  });
  return served;
}

const gateTitle = (page: Page) => page.locator('.adm-gate h1').textContent();
const stored = (page: Page, key: string) => page.evaluate((k) => localStorage.getItem(k), key);

/** No serious axe finding (checked once: the layout differs, the markup does not), and a screenshot at both sizes. */
async function look(page: Page, name: string): Promise<void> {
  expect(await seriousViolations(page, '#app')).toEqual([]);
  for (const [width, height] of screenSizes) {
    await page.setViewportSize({ width, height });
    await page.screenshot({ path: join(shots, `${name}-${width}x${height}.png`) });
  }
}

async function signIn(page: Page, token: string): Promise<void> {
  await byTestId(page, 'token').fill(token);
  await byTestId(page, 'signin').click();
}

async function passAuthenticator(page: Page): Promise<void> {
  await byTestId(page, 'totp-code').fill('123456');
  await byTestId(page, 'totp-verify').click();
  await byTestId(page, 'page').waitFor();
}

const navIds = (page: Page) => page.locator('[data-testid^="nav-"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-testid')!.slice(4)));

async function toastSays(page: Page, text: string | RegExp): Promise<void> {
  await page.locator('.adm-toast', { hasText: text }).first().waitFor();
}

/** Opens a page by its hash and waits until its first load has drawn. */
async function visit(page: Page, id: string, ready: string): Promise<void> {
  await page.evaluate((hash) => (location.hash = hash), `#/${id}`);
  await page.locator(ready).first().waitFor();
}

describe('gates on the admin path', () => {
  it('refuses a player, signs a moderator in through enrolment, and keeps the player client on /administrator', async () => {
    const { page } = await servedPage({ 'fyx.session': JSON.stringify({ accessToken: 'player', refreshToken: 'player-refresh-token', expiresAt: 0, isGuest: false }) });
    await page.goto(`${harness().url}/admin`);
    await page.locator('.adm-gate').waitFor();
    expect(await gateTitle(page)).toBe('Yetkin yok');
    expect(await page.evaluate(() => [document.title, document.getElementById('app')?.getAttribute('data-admin'), !!document.getElementById('boot')])).toEqual(['FYX Admin', 'fyx-admin-chunk-v1', false]);
    await look(page, 'gate-noaccess');

    await byTestId(page, 'other-account').click();
    expect(await stored(page, 'fyx.session')).toBeNull();
    expect(await byTestId(page, 'token').getAttribute('type')).toBe('password');
    await look(page, 'gate-signin');

    await signIn(page, 'moderator');
    await byTestId(page, 'totp-enrol').waitFor();
    expect(await byTestId(page, 'totp-enrol').evaluate((el) => el.tagName)).toBe('BUTTON');
    await look(page, 'gate-totp');
    await byTestId(page, 'totp-enrol').click();
    expect(await byTestId(page, 'enrol-secret').textContent()).toMatch(/^(\S{4} )*\S{1,4}$/);
    await look(page, 'gate-enrol');
    await byTestId(page, 'enrol-code').fill('123456');
    await byTestId(page, 'enrol-confirm').click();
    await byTestId(page, 'page').waitFor();
    expect(await navIds(page)).toEqual(['review', 'reports', 'takedowns', 'games', 'users', 'overview', 'spend', 'cores']);
    await visit(page, 'games', '[data-testid="game-list"] .adm-row');
    expect(await page.locator('[data-testid^="kill-"]').count()).toBe(0);
    await visit(page, 'spend', '[data-testid="budget-save"]');
    expect([await byTestId(page, 'budget-save').isDisabled(), await byTestId(page, 'breaker').isDisabled()]).toEqual([true, true]);

    await page.goto(`${harness().url}/administrator?mock`);
    await page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') !== null && !document.getElementById('boot'), undefined, { timeout: 20_000 });
    expect(await page.evaluate(() => document.getElementById('app')?.hasAttribute('data-admin'))).toBe(false);
  });

  it('keeps the session through a network failure, renews an expired token once, and reports the authenticator step on a page', async () => {
    const served = await servedPage({ 'fyx.admin.session': JSON.stringify({ accessToken: 'stale', refreshToken: 'admin-refresh-token', deviceId: 'device-1' }) });
    const { page } = served;
    served.abortNext.push('/admin/me');
    await page.goto(`${harness().url}/admin`);
    await byTestId(page, 'retry').waitFor();
    expect(await stored(page, 'fyx.admin.session')).not.toBeNull();

    await byTestId(page, 'retry').click();
    await byTestId(page, 'totp-code').waitFor();
    expect(served.calls.filter((call) => call === 'POST /auth/refresh')).toHaveLength(1);
    const renewed = JSON.parse((await stored(page, 'fyx.admin.session'))!) as Record<string, string>;
    expect(renewed.accessToken).not.toBe('stale');
    expect(renewed.refreshToken).not.toBe('admin-refresh-token');
    expect(await byTestId(page, 'totp-enrol').evaluate((el) => el.tagName)).toBe('A');
    await passAuthenticator(page);

    served.patches.push((path) => (path === '/admin/flags' ? { status: 401, body: { error: { code: 'TOTP_REQUIRED', message: 'code', detail: { enrolled: true } } } } : undefined));
    await page.evaluate(() => (location.hash = '#/flags'));
    await expect.poll(() => byTestId(page, 'flag-list').textContent()).toBe('Authenticator kodunu yeniden gir.');
  });

  it('shows hostile service text literally and never follows a javascript: preview', async () => {
    const served = await servedPage({ 'fyx.admin.session': JSON.stringify({ accessToken: 'admin' }) });
    const { page } = served;
    const markup = '<img src=x onerror="document.title=\'pwned\'">';
    served.patches.push((path, body) => {
      if (!path.startsWith('/admin/review') || !body || typeof body !== 'object' || !('items' in body)) return undefined;
      const items = (body as { items: Record<string, unknown>[] }).items.map((item) => ({ ...item, title: markup, previewUrl: 'javascript:document.title="followed"', createdAt: Date.now() + 60_000 }));
      return { status: 200, body: { ...body, items } };
    });
    await page.goto(`${harness().url}/admin#/review`);
    await passAuthenticator(page);
    await byTestId(page, 'review-detail').locator('h2').waitFor();
    expect(await byTestId(page, 'review-detail').locator('h2').textContent()).toBe(markup);
    expect(await byTestId(page, 'open-game').count()).toBe(0);
    expect(await page.locator('#app img[src="x"], #app a[href^="javascript"]').count()).toBe(0);
    expect(await page.title()).toBe('FYX Admin');
  });
});

describe('pages by role', () => {
  it.each([
    ['finance', ['users', 'overview', 'spend', 'cores', 'ledger']],
    ['support', ['reports', 'users', 'ledger']],
  ])('%s sees exactly its pages on the offline console', async (role, pages) => {
    // The built-in fake behind the "mock" flag, with no request interception.
    const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce' });
    await page.goto(`${harness().url}/admin?mock`);
    await signIn(page, role);
    await passAuthenticator(page);
    expect(await navIds(page)).toEqual(pages);
  });

  it('an admin works every page: decisions, reports, takedowns, cases, games, players, spending and flags', async () => {
    // The offline console: every action below goes to the built-in fake, as `make web` shows it.
    const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce' });
    await page.goto(`${harness().url}/admin?mock`);
    await signIn(page, 'admin');
    await passAuthenticator(page);
    expect(await navIds(page)).toEqual(['review', 'reports', 'takedowns', 'safety', 'games', 'users', 'overview', 'spend', 'cores', 'ledger', 'audit', 'flags']);

    await visit(page, 'review', '[data-testid^="row-r:"]');
    await look(page, 'page-review');
    await page.locator('[data-testid^="row-r:"]').first().click();
    await byTestId(page, 'approve').click();
    await toastSays(page, 'Onaylandı.');

    await visit(page, 'reports', '[data-testid^="report-"]');
    await look(page, 'page-reports');
    await page.locator('.adm-row', { hasText: 'Çocuk güvenliği' }).first().click();
    await byTestId(page, 'report-action').selectOption('child_safety');
    await byTestId(page, 'report-apply').click();
    expect(await byTestId(page, 'report-apply').textContent()).toBe('Emin misin? Kaldır, banla, delili sakla');
    await byTestId(page, 'report-apply').click();
    await toastSays(page, /^Dosya açıldı/);

    await visit(page, 'games', '[data-testid^="game-"]:not([data-testid="game-list"]):not([data-testid^="game-search"]):not([data-testid="game-status"])');
    await look(page, 'page-games');
    const slug = (await page.locator('[data-testid^="kill-"]').first().getAttribute('data-testid'))!.slice(5);
    await byTestId(page, `kill-${slug}`).click();
    await toastSays(page, /^Oyun (kapatıldı|geri açıldı)\.$/);

    await visit(page, 'takedowns', '[data-testid="takedown-form"]');
    await byTestId(page, 'takedown-target').fill(slug);
    await byTestId(page, 'takedown-claimant').fill('Hak Sahibi <x@y>');
    await byTestId(page, 'takedown-work').fill('Orijinal oyun');
    await byTestId(page, 'takedown-create').click();
    await toastSays(page, /^Kaldırıldı\. /);
    await look(page, 'page-takedowns');

    await visit(page, 'safety', '[data-testid^="safety-filed-"]');
    await look(page, 'page-safety');
    const filed = page.locator('[data-testid^="safety-filed-"]').first();
    const caseId = (await filed.getAttribute('data-testid'))!.slice('safety-filed-'.length);
    await byTestId(page, `safety-tip-${caseId}`).fill('CT-1234');
    await filed.click();
    await toastSays(page, 'Kaydedildi. Saklama süresi bildirimden itibaren 1 yıl.');

    await visit(page, 'users', '[data-testid="user-list"] .adm-row');
    await page.locator('[data-testid="user-list"] .adm-row').first().click();
    await byTestId(page, 'ban').waitFor();
    await look(page, 'page-users');
    const handle = (await page.locator('[data-testid="user-file"] h2').textContent())!.slice(1);
    await byTestId(page, 'ban').click();
    await toastSays(page, 'Banlandı: tüm giriş kimliklerine işler.');
    await byTestId(page, 'mute').click();
    await toastSays(page, 'Kaydedildi.');
    const [download] = await Promise.all([page.waitForEvent('download'), byTestId(page, 'export').click()]);
    expect(download.suggestedFilename()).toBe(`fyx-${handle}.json`);
    await toastSays(page, 'Dışa aktarma denetim kaydına yazıldı.');
    await byTestId(page, 'delete-confirm').fill(`@${handle}`);
    await byTestId(page, 'delete').click();
    await toastSays(page, 'Hesap silindi.');

    await visit(page, 'overview', '.adm-stat-card');
    await look(page, 'page-overview');

    await visit(page, 'spend', '[data-testid="budget-save"]');
    await look(page, 'page-spend');
    await byTestId(page, 'budget-daily').fill('75');
    await byTestId(page, 'budget-save').click();
    await toastSays(page, 'Bütçe kaydedildi.');
    await byTestId(page, 'breaker').click();
    await toastSays(page, 'Kesici güncellendi.');
    await page.locator('.adm-chip', { hasText: 'Kesici AÇIK' }).waitFor();

    await visit(page, 'cores', '[data-testid="core-requests"] > *');
    await look(page, 'page-cores');
    await visit(page, 'ledger', '[data-testid="ledger-rows"] tr');
    await look(page, 'page-ledger');
    await visit(page, 'audit', '[data-testid="audit-rows"] .adm-audit');
    await look(page, 'page-audit');

    await visit(page, 'flags', '[data-testid="flag-maintenance"]');
    await look(page, 'page-flags');
    await byTestId(page, 'flag-maintenance').click();
    await toastSays(page, 'Bakım modu: açıldı.');
  }, 240_000);
});
