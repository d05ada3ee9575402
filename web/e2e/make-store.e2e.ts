// The make and store tabs in the built client on the simulated backend: blockers, a job followed
// to its end, publishing and editing, jobs that cannot be read; buying gems on the web and through
// an installed native adapter. Screenshots land in test-results/make-store for a person to look at.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useHarness } from './harness';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, lookAt, type Theme } from './screens';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/make-store');
mkdirSync(shots, { recursive: true });

const harnessOf = useHarness();

const MINUTE = 60_000;
const STATE_KEY = 'fyx.mock.p4b';

const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });
const hash = (page: Page) => page.evaluate(() => location.hash);

interface Account {
  ai?: boolean;
  freeMakes?: number;
  gems?: number;
  birthYear?: number | null;
  firstPurchaseBonus?: boolean;
  makes?: object[];
}

/** The simulated account a page starts with: start-up rewards taken, the rest as given. */
function seed({ ai = false, freeMakes = 1, gems = 320, birthYear = null, firstPurchaseBonus = true, makes = [] }: Account): string {
  const now = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  const state = {
    me: {
      heroId: 'knight', displayName: 'You', handle: 'player_4821', photoState: 'none', birthYear, title: 'Newcomer',
      favGames: [], profilePublic: true, ai, tos: true, freeMakes,
    },
    wallet: { coins: 100, gems, gemsPaid: 0, gemsFree: gems, firstPurchaseBonus },
    rewards: { firstOpenClaimed: true, day: 1, claimedDate: today },
    makes,
  };
  return `localStorage.getItem(${JSON.stringify(STATE_KEY)}) === null && localStorage.setItem(${JSON.stringify(STATE_KEY)}, ${JSON.stringify(JSON.stringify(state))});`;
}

/** A stored job whose stage clock started `stepsAgo` steps of `stepMs` ago. */
function job(id: string, stepsAgo: number, more: object = {}): object {
  const now = Date.now();
  return {
    id, mode: 'hizli', prompt: 'a dragon racing through the clouds', state: 'queued', events: [], gameSlug: `made-${id}`,
    versionN: 1, free: false, createdAt: now, finishedAt: null, stage0: now - stepsAgo * MINUTE, ...more,
  };
}

async function open(page: Page, path: string): Promise<void> {
  await harnessOf().openClient(page, path);
}

async function newPage(account: Account = {}, { width = 1280, height = 800, theme = 'dark' as Theme, locale = 'en' } = {}): Promise<Page> {
  const page = await harnessOf().newPage({
    width,
    height,
    reducedMotion: 'reduce',
    init: [
      refuseWebGL,
      `localStorage.setItem('fyx.theme', ${JSON.stringify(theme)}); localStorage.setItem('fyx.locale', ${JSON.stringify(locale)});`,
      seed(account),
    ],
  });
  return page;
}

/** The simulated account as stored now. */
const stored = (page: Page) =>
  page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? '{}') as { wallet: { gems: number }; makes: { id: string; versionN: number }[] }, STATE_KEY);

/**
 * Replaces API operations through the debug global. `plan` is page code: it gets the original
 * client and the ApiError class and answers the replacement operations.
 */
async function patchApi(page: Page, plan: string): Promise<void> {
  await page.evaluate(async (source) => {
    const debug = (window as any).__fyxShell as { api: { original(): any; set(api: object): void } };
    const original = debug.api.original();
    const ApiError = await original.makeGet('no-such-job').catch((error: Error) => error.constructor);
    const replace = new Function('original', 'ApiError', `return (${source});`)(original, ApiError);
    debug.api.set({ ...original, ...replace });
  }, plan);
}

async function look(page: Page, name: string, theme: Theme, selector = '#app'): Promise<void> {
  await lookAt(page, selector, (width, height) => join(shots, `${name}-${theme}-${width}x${height}.png`));
}

async function pickYear(page: Page, year: number): Promise<void> {
  await byTestId(page, 'age-sheet').waitFor();
  await byTestId(page, 'age-year').selectOption(String(year));
  await byTestId(page, 'age-ok').click();
}

describe('make', () => {
  it('says what is missing and sends nothing: a short idea, no agreement, too few gems', async () => {
    const page = await newPage({ gems: 320, freeMakes: 1 });
    await open(page, '/?mock#/make');
    await byTestId(page, 'make-form').waitFor();
    expect(await page.evaluate(() => getComputedStyle(document.querySelector('.nav3')!).display)).toBe('none');
    expect(await byTestId(page, 'make-free').isVisible()).toBe(true);

    await byTestId(page, 'make-prompt').fill('ab');
    expect(await byTestId(page, 'make-go').getAttribute('aria-disabled')).toBe('true');
    await byTestId(page, 'make-go').focus();
    await page.keyboard.press('Enter');
    expect(await byTestId(page, 'make-hint').textContent()).toBe('Write your idea first.');
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('mk-prompt');

    await byTestId(page, 'make-prompt').fill('a dragon racing through the clouds');
    // A blocked button still answers the mouse: it says what is missing.
    await byTestId(page, 'make-go').click({ force: true });
    expect(await byTestId(page, 'make-hint').textContent()).toBe('Tick the AI agreement first.');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('make-consent');

    // Ultra is not covered by the free make: 2000 against 320 gems.
    await byTestId(page, 'mode-hizli').focus();
    await page.keyboard.press('ArrowRight');
    expect(await byTestId(page, 'mode-ultra').getAttribute('aria-checked')).toBe('true');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('mode-ultra');
    expect(await byTestId(page, 'make-free').isHidden()).toBe(true);
    await byTestId(page, 'make-consent').check();
    expect(await byTestId(page, 'make-go').textContent()).toBe('You need 1,680 more Gems. Get Gems');
    expect((await stored(page)).makes).toEqual([]);
    await byTestId(page, 'make-go').click();
    await byTestId(page, 'tab-store').waitFor();
    expect((await stored(page)).makes).toEqual([]);
  });

  it('makes a free game followed to its ready card, resumes after a reload, publishes through the age gate and plays', { timeout: 120_000 }, async () => {
    const page = await newPage({ gems: 0, freeMakes: 1 });
    await open(page, '/?mock&makeStepMs=2000#/make');
    await byTestId(page, 'make-prompt').fill('  a cat in space  ');
    await byTestId(page, 'make-consent').focus();
    await page.keyboard.press('Space');
    expect(await byTestId(page, 'make-go').getAttribute('aria-disabled')).toBe('false');
    await byTestId(page, 'make-go').focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /^#\/make\/mk\d+$/.test(location.hash));
    const id = (await hash(page)).split('/')[2]!;
    await byTestId(page, 'make-working').waitFor();
    expect(await page.locator('.mk-quote').textContent()).toBe('“a cat in space”');
    expect(await byTestId(page, 'make-mode-chip').textContent()).toBe('Fast · Haiku');

    // Leaving does not stop the job: a reload follows it again.
    await page.reload();
    await byTestId(page, 'make-working').waitFor();
    await page.locator('.mk-working[data-state="building"] .mk-step.active[data-step="write"]').waitFor({ timeout: 15_000 });
    const percent = Number(await byTestId(page, 'make-progress').getAttribute('aria-valuenow'));
    expect(percent).toBeGreaterThan(0);
    expect(percent).toBeLessThan(100);
    expect(await page.locator('.mk-step.done').count()).toBe(2);
    await byTestId(page, 'make-done').waitFor({ timeout: 15_000 });
    const account = await stored(page);
    expect(account.wallet.gems).toBe(0);
    expect(account.makes.map((make) => make.id)).toEqual([id]);
    expect(await page.locator('.mk-owner').textContent()).toMatch(/^You#4821 · v1 /);
    expect(await byTestId(page, 'make-review').getAttribute('data-status')).toBe('private');

    await byTestId(page, 'make-publish').click();
    await pickYear(page, 1990);
    await toast(page, 'Sent for approval').waitFor();
    await page.locator('[data-testid="make-review"][data-status="in_review"]').waitFor();
    expect(await byTestId(page, 'make-publish').isHidden()).toBe(true);

    await byTestId(page, 'make-play').click();
    await page.waitForFunction(() => /^#\/play\/made-\d+\?from=maker$/.test(location.hash));
  });

  it('charges a paid make once for a double press, and edits it into version 2 at its own price', async () => {
    const page = await newPage({ ai: true, freeMakes: 0, gems: 5000, birthYear: 1990 });
    await open(page, '/?mock&makeStepMs=150#/make');
    expect(await byTestId(page, 'make-consent').count()).toBe(0);
    await byTestId(page, 'make-prompt').fill('zombie survival on a boat');
    await byTestId(page, 'make-go').dblclick();
    await byTestId(page, 'make-done').waitFor({ timeout: 15_000 });
    let account = await stored(page);
    expect(account.makes).toHaveLength(1);
    expect(account.wallet.gems).toBe(4800);

    await byTestId(page, 'make-edit').click();
    await page.locator('[data-testid="make-form"][data-editing="1"]').waitFor();
    expect(await byTestId(page, 'make-prompt').inputValue()).toBe('zombie survival on a boat');
    expect(await page.locator('.mk-badge').textContent()).toBe('NEW VERSION');
    expect(await byTestId(page, 'make-hint').textContent()).toBe('A new version costs the same as the first.');
    expect(await byTestId(page, 'make-invite').count()).toBe(0);
    expect(await byTestId(page, 'mode-ultra').getAttribute('aria-disabled')).toBe('true');
    await byTestId(page, 'make-prompt').fill('zombie survival on a boat, at night');
    await byTestId(page, 'make-go').click();
    await byTestId(page, 'make-working').waitFor();
    await byTestId(page, 'make-done').waitFor({ timeout: 15_000 });
    expect(await page.locator('.mk-owner').textContent()).toContain('v2');
    account = await stored(page);
    expect(account.makes).toHaveLength(1);
    expect(account.wallet.gems).toBe(4600);
  });

  it('shows each refusal of the service as a toast and keeps the form filled', async () => {
    const page = await newPage({ ai: true, freeMakes: 0, gems: 200, birthYear: 1990 });
    await open(page, '/?mock&shellcheck#/make');
    await byTestId(page, 'make-form').waitFor();
    await byTestId(page, 'make-prompt').fill('car racing');
    // A refusal for funds means the balance moved since the form read it: the form reads it again.
    const spentElsewhere = `makeQuote: async () => ({ ...(await original.makeQuote()), wallet: { ...(await original.wallet()), gems: 50 } }),`;
    for (const [code, status, text, more] of [
      ['BUDGET_EXCEEDED', 503, 'Making is busy right now. Try again soon.', ''],
      ['CONTENT_FILTERED', 422, 'That idea cannot be made. Try something else.', ''],
      ['INSUFFICIENT_FUNDS', 402, 'You need 150 more Gems.', spentElsewhere],
    ] as const) {
      await patchApi(page, `{ ${more} makeCreate: async () => { throw new ApiError(${JSON.stringify(code)}, 'refused', ${status}); } }`);
      await byTestId(page, 'make-go').click();
      await toast(page, text).waitFor();
      expect(await byTestId(page, 'make-prompt').inputValue()).toBe('car racing');
      expect(await byTestId(page, 'make-go').getAttribute('data-busy')).toBeNull();
    }
    expect(await byTestId(page, 'make-go').textContent()).toBe('You need 150 more Gems. Get Gems');
    expect(await hash(page)).toBe('#/make');
    expect((await stored(page)).makes).toEqual([]);
  });

  it('shows a job it cannot read as unreadable, not failed, and follows it again on retry', async () => {
    const page = await newPage({ makes: [job('mk7', 0)] });
    await open(page, '/?mock&shellcheck&makeStepMs=60000#/');
    await patchApi(page, `{ makeGet: async () => { throw new TypeError('Failed to fetch'); } }`);
    await page.evaluate(() => (location.hash = '#/make/mk7'));
    await byTestId(page, 'make-lost').waitFor();
    expect(await page.locator('.mk-screen').textContent()).not.toContain('Nothing was charged');
    // Now the reads fail after the first: five in a row end the following again.
    await patchApi(page, `(() => { let reads = 0; return { makeGet: async (id) => { if (++reads > 1 && reads <= 6) throw new TypeError('Failed to fetch'); return original.makeGet(id); } }; })()`);
    await byTestId(page, 'retry').click();
    await byTestId(page, 'make-working').waitFor();
    await byTestId(page, 'make-lost').waitFor({ timeout: 15_000 });
    await byTestId(page, 'retry').click();
    await byTestId(page, 'make-working').waitFor();
    expect(await byTestId(page, 'make-failed').count()).toBe(0);
  });

  it('shows the failed card by how the job ended and what it cost', async () => {
    const page = await newPage({
      makes: [
        job('mk3', 0, { free: false, state: 'failed' }),
        job('mk4', 0, { free: true, state: 'failed' }),
        job('mk5', 0, { free: true, state: 'refunded' }),
      ],
    });
    await open(page, '/?mock#/');
    for (const [id, text] of [
      ['mk3', 'Your Gems were returned.'],
      ['mk4', 'Nothing was charged. Try a simpler idea.'],
      ['mk5', 'Your Gems were returned.'],
    ]) {
      await page.evaluate((to) => (location.hash = `#/make/${to}`), id);
      await page.locator('.mk-text', { hasText: text }).waitFor();
    }
    await byTestId(page, 'make-again').click();
    await byTestId(page, 'make-form').waitFor();
  });
});

describe('store', () => {
  it('shows the first-purchase offer in Turkish prices, buys on the web and thanks once per return', async () => {
    const page = await newPage({ gems: 320 }, { locale: 'tr' });
    await open(page, '/?mock#/store');
    await byTestId(page, 'first-bonus').waitFor();
    expect(await page.locator('[data-testid="tab-store"]').getAttribute('data-adapter')).toBe('web');
    expect(await byTestId(page, 'buy-550').textContent()).toBe('4,99 $');
    expect(await byTestId(page, 'packs').locator('li').evaluateAll((els) => els.map((el) => (el.querySelector('.st-gem') as HTMLImageElement).width))).toEqual([
      33, 37, 42, 45, 48, 51,
    ]);
    expect(await page.locator('[data-gems="100"] [data-testid="first-total"]').getAttribute('title')).toBe('×2 = 200');
    expect(await page.locator('[data-gems="100"] .st-bonus').count()).toBe(0);
    expect(await page.locator('[data-gems="550"] .st-badge').count()).toBe(1);

    await byTestId(page, 'buy-100').click();
    await pickYear(page, 1990);
    await page.waitForFunction(() => location.hash === '#/store');
    await page.locator('.qx-toast').first().waitFor();
    await page.locator('[data-testid="store-gems-n"]', { hasText: '520' }).waitFor();
    expect(await byTestId(page, 'first-bonus').count()).toBe(0);
    expect(await byTestId(page, 'first-total').count()).toBe(0);

    // The same pack again: a new return, thanked again.
    const toasts = await page.locator('.qx-toast').count();
    await byTestId(page, 'buy-100').click();
    await page.locator('[data-testid="store-gems-n"]', { hasText: '620' }).waitFor();
    await page.waitForFunction((n) => document.querySelectorAll('.qx-toast').length > n, toasts);
    expect(await hash(page)).toBe('#/store');

    await page.reload();
    await page.locator('[data-testid="store-gems-n"]', { hasText: '620' }).waitFor();
    expect(await page.locator('.qx-toast').count()).toBe(0);
  });

  it('buys nothing for a player under the age and says why', async () => {
    const page = await newPage({ gems: 320 });
    await open(page, '/?mock#/store');
    await byTestId(page, 'buy-100').click();
    await pickYear(page, new Date().getFullYear() - 10);
    await toast(page, 'This feature is for players who are 16 or older.').waitFor();
    expect((await stored(page)).wallet.gems).toBe(320);
    expect(await byTestId(page, 'buy-100').isEnabled()).toBe(true);
  });

  it('refuses a checkout address that is not https and stays on the store', async () => {
    const page = await newPage({ gems: 320, birthYear: 1990 });
    await open(page, '/?mock&shellcheck#/store');
    await byTestId(page, 'packs').waitFor();
    await patchApi(page, `{ checkoutUrl: async () => 'http://checkout.fyx.example/pay' }`);
    await byTestId(page, 'buy-100').click();
    await toast(page, 'The purchase did not go through.').waitFor();
    expect(page.url()).toContain('#/store');
    expect(await byTestId(page, 'buy-100').isEnabled()).toBe(true);
  });

  it('hands the checkout to the desktop opener, stays on the store and reads the wallet again when the window is focused', async () => {
    const page = await newPage({ gems: 320, birthYear: 1990 });
    await page.addInitScript(() => {
      (window as any).__FYX_OPEN__ = (url: string) => ((window as any).opened = url);
    });
    await open(page, '/?mock&shellcheck#/store');
    await byTestId(page, 'packs').waitFor();
    // The checkout is paid in the system browser: from then on the service's wallet holds more gems.
    await patchApi(
      page,
      `{ checkoutUrl: async () => 'https://checkout.fyx.example/pay/cs_1', wallet: async () => ({ ...(await original.wallet()), ...(window.paid ? { gems: 1320 } : {}) }) }`,
    );
    await byTestId(page, 'buy-100').click();
    await page.waitForFunction(() => (window as any).opened === 'https://checkout.fyx.example/pay/cs_1');
    expect(await hash(page)).toBe('#/store');
    await page.locator('[data-testid="store-gems-n"]', { hasText: '320' }).waitFor();

    await page.evaluate(() => {
      (window as any).paid = true;
      window.dispatchEvent(new Event('focus'));
    });
    await page.locator('[data-testid="store-gems-n"]', { hasText: '1,320' }).waitFor();
  });

  it('buys and restores through a native adapter installed by a platform bridge', async () => {
    const page = await newPage({ gems: 320, birthYear: 1990 });
    await open(page, '/?mock&shellcheck#/');
    await page.evaluate(async () => {
      const debug = (window as any).__fyxShell as { api: { original(): any }; purchases: { set(adapter: object): void } };
      const api = debug.api.original();
      const ApiError = await api.makeGet('none').catch((error: Error) => error.constructor);
      const answers: Record<string, (pack: { id: string }) => Promise<unknown>> = {
        '100': async (pack) => ({ status: 'granted', grant: await api.iapApple(pack.id, 'signed-transaction-0001') }),
        '200': async () => ({ status: 'cancelled' }),
        '550': async () => { throw new ApiError('RECEIPT_INVALID', 'bad receipt', 400); },
        '1100': async () => { throw new ApiError('MAINTENANCE', 'later', 503); },
      };
      debug.purchases.set({
        kind: 'native',
        buy: (pack: { id: string }) => answers[pack.id.split('_').pop()!]!(pack),
        restore: async () => [{}, {}],
        priceLabel: (pack: { priceUsdCents: number }) => `₺${pack.priceUsdCents}`,
      });
    });
    await page.evaluate(() => (location.hash = '#/store'));
    await byTestId(page, 'packs').waitFor();
    expect(await page.locator('[data-testid="tab-store"]').getAttribute('data-adapter')).toBe('native');
    expect(await byTestId(page, 'pay-note').textContent()).toBe('Paid with your App Store or Google Play account. Gems never expire.');
    expect(await byTestId(page, 'buy-100').textContent()).toBe('₺99');

    await byTestId(page, 'buy-200').click();
    await byTestId(page, 'buy-550').click();
    await toast(page, 'The store receipt was not accepted.').waitFor();
    expect(await page.locator('.qx-toast', { hasText: 'Thank' }).count()).toBe(0);
    await byTestId(page, 'buy-1100').click();
    await toast(page, 'Web purchases open soon.').waitFor();
    await byTestId(page, 'buy-100').click();
    await page.locator('.qx-ach', { hasText: '100 Gems added' }).waitFor();
    await page.locator('[data-testid="store-gems-n"]', { hasText: '520' }).waitFor();
    await byTestId(page, 'restore').click();
    await toast(page, '2 purchases restored').waitFor();
  });

  it('shows an error with a retry when the pack list fails, and restores nothing on the web', async () => {
    const page = await newPage({ gems: 320 });
    await open(page, '/?mock&mockFail=gemPacks#/store');
    await byTestId(page, 'retry').waitFor();
    expect(await byTestId(page, 'store-gems-n').textContent()).toBe('…');
    const fine = await newPage({ gems: 320 });
    await open(fine, '/?mock#/store');
    await byTestId(fine, 'restore').click();
    await toast(fine, 'Nothing to restore.').waitFor();
  });
});

describe('looks and keyboard', () => {
  // Many views at two sizes each: a longer bound than one scenario needs.
  it.each(['dark', 'light'] as const)('has no serious axe finding in the %s theme', { timeout: 180_000 }, async (theme) => {
    const page = await newPage(
      { gems: 320, makes: [job('mk1', 2.5), job('mk2', 10), job('mk3', 0, { state: 'failed' })] },
      { theme, width: 480, height: 640 },
    );
    await open(page, '/?mock&shellcheck&makeStepMs=60000#/make');
    await byTestId(page, 'make-form').waitFor();
    await look(page, 'make-form', theme);
    await page.evaluate(() => (location.hash = '#/make/mk1'));
    await page.locator('.mk-step.done .mk-detail, .mk-step.active').first().waitFor();
    await look(page, 'make-working', theme);
    await page.evaluate(() => (location.hash = '#/make/mk2'));
    await byTestId(page, 'make-done').waitFor();
    await look(page, 'make-ready', theme);
    await page.evaluate(() => (location.hash = '#/make/mk3'));
    await byTestId(page, 'make-failed').waitFor();
    await look(page, 'make-failed', theme);
    await patchApi(page, `{ makeGet: async () => { throw new TypeError('Failed to fetch'); } }`);
    await page.evaluate(() => (location.hash = '#/make/mk1'));
    await byTestId(page, 'make-lost').waitFor();
    await look(page, 'make-lost', theme);

    await page.evaluate(() => (location.hash = '#/store'));
    await byTestId(page, 'first-bonus').waitFor();
    await look(page, 'store-offer', theme);
    await byTestId(page, 'buy-100').click();
    await byTestId(page, 'age-sheet').waitFor();
    await look(page, 'age-sheet', theme, 'body');
    await pickYear(page, 1990);
    await page.locator('[data-testid="store-gems-n"]', { hasText: '520' }).waitFor();
    await look(page, 'store-plain', theme);
  });

  it('works the store by keyboard with a visible focus', async () => {
    const page = await newPage({ gems: 320, birthYear: 1990 }, { width: 480, height: 640 });
    await open(page, '/?mock#/store');
    await byTestId(page, 'packs').waitFor();
    const focused: string[] = [];
    for (let i = 0; i < 14 && !focused.includes('restore'); i++) {
      await page.keyboard.press('Tab');
      const step = await page.evaluate(() => {
        const el = document.activeElement as HTMLElement;
        return { id: el.getAttribute('data-testid') ?? el.tagName, outline: getComputedStyle(el).outlineStyle };
      });
      if (step.id.startsWith('buy-') || step.id === 'restore') expect(step.outline, step.id).not.toBe('none');
      focused.push(step.id);
    }
    expect(focused).toEqual(expect.arrayContaining(['buy-100', 'buy-6000', 'restore']));
    await byTestId(page, 'buy-100').focus();
    await page.keyboard.press('Enter');
    await page.locator('[data-testid="store-gems-n"]', { hasText: '520' }).waitFor();
  });
});
