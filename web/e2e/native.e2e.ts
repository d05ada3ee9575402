// The client inside a stand-in mobile container: the HTTP client against the contract test server
// (proxied on the page's own origin), a fake container global injected before the page's scripts,
// and the update endpoints of the platform origin answered by this test. Screenshots land in
// test-results/native for a person to look at.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { join } from 'node:path';
import type { Browser, Page, Route } from 'playwright-core';
import { build, type Plugin } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { inject } from 'vitest';
import { startContractServer, type ContractServer } from '../test/api/server/contract-server';
import { seriousViolations } from './axe';
import { built, contextsClosedAfterEachTest, launchChromium, serve, type Served } from './builds';
import { refuseWebGL } from './webgl.mjs';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/native');
const PLATFORM = 'https://fyx.example';

/** The client built for the HTTP client (the shipped build runs on the simulated backend). */
async function builtHttpClient(): Promise<string> {
  const outDir = join(inject('e2eWork'), 'native-http');
  // The build's settings as web/.env has them, but the HTTP client instead of the simulated backend.
  const envDir = `${outDir}-env`;
  mkdirSync(envDir, { recursive: true });
  writeFileSync(join(envDir, '.env'), readFileSync(join(root, '.env'), 'utf8').replace(/^VITE_API_MODE=.*$/m, 'VITE_API_MODE=http'));
  // The test runner copies web/.env into the environment, where it would win over the files, and
  // runs as "test", which would make this a development build (the simulated backend again).
  const saved = { mode: process.env.VITE_API_MODE, env: process.env.NODE_ENV };
  delete process.env.VITE_API_MODE;
  process.env.NODE_ENV = 'production';
  try {
    await build({ root, envDir, configFile: join(root, 'vite.config.ts'), logLevel: 'warn', build: { outDir, emptyOutDir: true } });
  } finally {
    if (saved.mode !== undefined) process.env.VITE_API_MODE = saved.mode;
    process.env.NODE_ENV = saved.env;
  }
  return outDir;
}

/** "/api/v1" on the page's origin goes to the contract server, as the platform would answer. */
function apiProxy(target: () => string): Plugin {
  return {
    name: 'e2e-api-proxy',
    configurePreviewServer(server) {
      server.middlewares.use('/api/v1', (req, res) => {
        const upstream = httpRequest(`${target()}/api/v1${req.url ?? ''}`, { method: req.method, headers: req.headers }, (answer) => {
          res.writeHead(answer.statusCode ?? 502, answer.headers);
          answer.pipe(res);
        });
        upstream.on('error', () => res.writeHead(502).end());
        req.pipe(upstream);
      });
    },
  };
}

/** The container global with the five plug-ins, recording calls; `window.__fx.emit` fires listeners. */
const fakeContainer = `(() => {
  const listeners = {};
  const calls = [];
  const fx = (window.__fx = {
    calls,
    emit: (plugin, event, data) => (listeners[plugin + ':' + event] || []).forEach((handler) => handler(data)),
  });
  const listen = (plugin) => (event, handler) => {
    (listeners[plugin + ':' + event] = listeners[plugin + ':' + event] || []).push(handler);
    return Promise.resolve({ remove: async () => {} });
  };
  const plugin = (name, methods) => {
    const made = { addListener: listen(name) };
    for (const [method, answer] of Object.entries(methods)) {
      made[method] = (...args) => {
        calls.push([name, method]);
        return Promise.resolve().then(() => answer(...args));
      };
    }
    return made;
  };
  const plugins = {
    FyxIdentity: plugin('FyxIdentity', { proof: () => ({ ok: true, proof: { provider: 'pgs', serverAuthCode: 'e2e-server-auth-code' } }) }),
    PushNotifications: plugin('PushNotifications', {
      checkPermissions: () => ({ receive: 'granted' }),
      requestPermissions: () => ({ receive: 'granted' }),
      register: () => void setTimeout(() => fx.emit('PushNotifications', 'registration', { value: 'e2e-push-token-1' }), 0),
    }),
    CapacitorUpdater: plugin('CapacitorUpdater', {
      notifyAppReady: () => undefined,
      current: () => ({ native: '1.0.0', bundle: { id: 'builtin', version: 'builtin' } }),
      download: () => ({ id: 'bundle-1' }),
      set: () => undefined,
    }),
    NativePurchases: plugin('NativePurchases', {
      isBillingSupported: () => ({ isBillingSupported: true }),
      getProducts: ({ productIdentifiers }) => ({ products: productIdentifiers.map((identifier) => ({ identifier, priceString: '₺49,99' })) }),
      purchaseProduct: ({ productIdentifier }) => ({ productIdentifier, transactionId: 'GPA.e2e-1', purchaseToken: 'e2e-purchase-token-0001', orderId: 'GPA.e2e-1', purchaseState: '1' }),
      consumePurchase: () => undefined,
      getPurchases: () => ({ purchases: [] }),
      restorePurchases: () => undefined,
    }),
    LevelPlay: plugin('LevelPlay', { initialize: () => undefined, loadRewarded: () => undefined }),
  };
  window.Capacitor = {
    isNativePlatform: () => true,
    getPlatform: () => 'android',
    isPluginAvailable: (name) => name in plugins,
    Plugins: plugins,
  };
})()`;

/** The update endpoints as this test answers them: one queued answer per check, held until given. */
class UpdateEndpoints {
  readonly checks: unknown[] = [];
  readonly reports: unknown[] = [];
  private readonly waiting: Array<(answer: { status: number; body: unknown }) => void> = [];
  private readonly queued: Array<{ status: number; body: unknown }> = [];

  answer(status: number, body: unknown): void {
    const waiter = this.waiting.shift();
    if (waiter) waiter({ status, body });
    else this.queued.push({ status, body });
  }

  async handle(route: Route): Promise<void> {
    const req = route.request();
    const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'content-type', 'Access-Control-Allow-Methods': 'POST' };
    if (req.method() === 'OPTIONS') return route.fulfill({ status: 204, headers: cors });
    const body: unknown = req.postDataJSON();
    if (req.url().endsWith('/api/ota/report')) {
      this.reports.push(body);
      return route.fulfill({ status: 200, headers: cors, contentType: 'application/json', body: '{"ok":true}' });
    }
    this.checks.push(body);
    const next = this.queued.shift() ?? (await new Promise<{ status: number; body: unknown }>((resolve) => this.waiting.push(resolve)));
    return route.fulfill({ status: next.status, headers: cors, contentType: 'application/json', body: JSON.stringify(next.body) });
  }
}

let server: ContractServer;
let client: Served;
let shipped: Served;
let browser: Browser;
const contexts = contextsClosedAfterEachTest();
const chunkRequests: string[] = [];

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  server = await startContractServer();
  client = await serve(await builtHttpClient(), [apiProxy(() => server.origin)]);
  shipped = await serve(await built('client'));
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await client?.close();
  await shipped?.close();
  await server?.stop();
});

interface PageSetup {
  width?: number;
  height?: number;
  container?: boolean;
  init?: string[];
  locale?: string;
  updates?: UpdateEndpoints;
}

async function newPage({ width = 480, height = 640, container = true, init = [], locale = 'en-US', updates }: PageSetup): Promise<Page> {
  const context = await browser.newContext({ viewport: { width, height }, locale });
  contexts.push(context);
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  if (updates) await context.route(`${PLATFORM}/api/ota/**`, (route) => updates.handle(route));
  await context.route(/\/assets\/native-[\w-]+\.js$/, (route) => {
    chunkRequests.push(route.request().url());
    return route.continue();
  });
  // These checks are about the container bridges: the flat grid spares the machine software WebGL.
  await context.addInitScript(refuseWebGL);
  if (container) await context.addInitScript(fakeContainer);
  for (const script of init) await context.addInitScript(script);
  return context.newPage();
}

/** The shell's boot has begun: the platform start-up is over. */
const bootStarted = (page: Page) => page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') !== null, null, { timeout: 30000 });

const homeShown = (page: Page) =>
  page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') !== null && !document.getElementById('boot'), null, { timeout: 30000 });

describe('outside the container', () => {
  it('never requests the bridge chunk, in a plain browser or the desktop shell', async () => {
    const before = chunkRequests.length;
    const desktop = `window.__FYX__ = { core: { invoke: () => Promise.reject('unsupported') }, event: { listen: () => Promise.resolve(() => {}) } };`;
    for (const init of [[], [desktop]]) {
      const page = await newPage({ container: false, init });
      await page.goto(`${shipped.url}/?mock`);
      await bootStarted(page);
      await page.close();
    }
    expect(chunkRequests.length).toBe(before);
  });
});

describe('inside the container', () => {
  it('signs in with Play Games before the home view, registers push and opens a notification\'s screen', async () => {
    const updates = new UpdateEndpoints();
    updates.answer(200, { status: 'none' });
    const page = await newPage({ updates });
    const from = server.log.length;
    await page.goto(client.url);
    await homeShown(page);
    expect(chunkRequests.length).toBeGreaterThan(0);
    const paths = server.log.slice(from).map((entry) => `${entry.method} ${entry.path}`);
    // The device's identity is the first thing the platform hears of, before the home view reads anything.
    expect(paths[0]).toBe('POST /api/v1/auth/playgames');
    expect(updates.checks).toEqual([{ platform: 'android', nativeVersion: '1.0.0', bundleVersion: null, channel: 'production' }]);
    await expect.poll(() => server.log.some((e) => e.path === '/api/v1/push-tokens' && (e.body as { token?: string })?.token === 'e2e-push-token-1')).toBe(true);

    await page.evaluate(() => (window as unknown as { __fx: { emit: (...args: unknown[]) => void } }).__fx.emit('PushNotifications', 'pushNotificationActionPerformed', { notification: { data: { route: '/store' } } }));
    await page.waitForFunction(() => location.hash === '#/store');

    // A new account's start-up dialogs come up over the store, at a time of their own; they are
    // another test's subject, so they are put off before anything on the store is pressed.
    const store = page.getByTestId('tab-store');
    await store.waitFor();
    await page.getByTestId('first-later').click({ timeout: 30000 });
    await page.getByTestId('daily-later').click({ timeout: 30000 });
    await page.locator('.sheet-host').waitFor({ state: 'detached' });

    // The store sells through the container's store: its prices, its note, the server's verification.
    expect(await store.getAttribute('data-adapter')).toBe('native');
    expect(await page.getByTestId('pay-note').textContent()).toBe('Paid with your App Store or Google Play account. Gems never expire.');
    const buy = page.getByTestId('buy-100');
    expect(await buy.textContent()).toContain('₺49,99');
    await buy.click();
    await expect.poll(() => server.log.find((e) => e.path === '/api/v1/iap/google')?.body, { timeout: 10000 }).toEqual({
      productId: 'example.fyx.gems_100',
      purchaseToken: 'e2e-purchase-token-0001',
      orderId: 'GPA.e2e-1',
    });
    await expect.poll(() => page.evaluate(() => (window as unknown as { __fx: { calls: string[][] } }).__fx.calls.some(([, method]) => method === 'consumePurchase'))).toBe(true);
    expect(await seriousViolations(page, '[data-testid="tab-store"]')).toEqual([]);
    await page.screenshot({ path: join(shots, 'store-native-480.png') });
    await page.close();
  });

  for (const [locale, texts] of [
    ['en-US', { checking: 'Checking for updates', title: 'Update required', retry: 'Retry', fail: 'The update server did not answer. You are on the current version.' }],
    ['tr-TR', { checking: 'Güncellemeler denetleniyor', title: 'Güncelleme gerekli', retry: 'Tekrar dene', fail: 'Güncelleme sunucusu yanıt vermedi. Mevcut sürümle devam ediyorsun.' }],
  ] as const) {
    it(`shows the update's status line, blocking dialog and failure notice (${locale})`, async () => {
      for (const theme of ['dark', 'light']) {
        const updates = new UpdateEndpoints();
        const page = await newPage({ locale, updates, init: [`localStorage.setItem('fyx.locale', '${locale.slice(0, 2)}'); localStorage.setItem('fyx.theme', '${theme}');`] });
        const shoot = async (name: string) => {
          for (const [width, height] of [[480, 640], [1280, 800]] as const) {
            await page.setViewportSize({ width, height });
            await page.screenshot({ path: join(shots, `${name}-${locale}-${theme}-${width}.png`) });
          }
        };
        await page.goto(client.url);
        const line = page.locator('[data-ota-status]');
        await expect.poll(() => line.textContent()).toBe(texts.checking);

        updates.answer(200, { status: 'blocked' });
        const dialog = page.locator('[data-ota-blocked]');
        await dialog.waitFor();
        expect(await dialog.textContent()).toContain(texts.title);
        expect(await seriousViolations(page, '[data-ota-blocked]')).toEqual([]);
        await shoot('blocked');

        await page.getByRole('button', { name: texts.retry }).click();
        await expect.poll(() => updates.checks.length).toBe(2);
        updates.answer(503, {});
        const notice = page.locator('[data-ota-notice]');
        await notice.waitFor();
        expect(await notice.textContent()).toContain(texts.fail);
        expect(await seriousViolations(page, '[data-ota-notice]')).toEqual([]);
        await shoot('notice');
        // The failure is reported, and the start-up goes on to the home view.
        await expect.poll(() => updates.reports, { timeout: 10000 }).toMatchObject([{ step: 'check', reason: 'server' }]);
        await page.close();
      }
    }, 120_000);
  }
});
