// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSafeStorage } from '../../src/base/storage';
import { APPLIED_WAIT_MS, otaGate, REPORT_DELAY_MS } from '../../src/platform/ota-gate';
import { failureText, NOTICE_MS, otaLanguage, otaText } from '../../src/platform/ota-view';
import { memoryBacking } from '../support/doubles';
import { fakeGlobal, fakeUpdater } from '../support/container';

const ORIGIN = 'https://platform.test';

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'info').mockImplementation(() => {});
  document.body.innerHTML = '';
  document.documentElement.lang = 'en';
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('texts', () => {
  it.each([
    ['tr-TR', 'tr'],
    ['TR', 'tr'],
    ['en-GB', 'en'],
    ['de', 'en'],
  ])('document language %s shows %s', (lang, expected) => {
    document.documentElement.lang = lang;
    expect(otaLanguage(document)).toBe(expected);
  });

  it('fills in the percent and the code', () => {
    expect(otaText('en', 'downloading', { p: 42 })).toBe('Downloading update · 42%');
    expect(otaText('tr', 'downloading', { p: 42 })).toBe('Güncelleme indiriliyor · 42%');
    expect(otaText('tr', 'blockedTitle')).toBe('Güncelleme gerekli');
  });

  const failure = (reason: string, step: string, code?: string) => ({ reason, step, detail: code === undefined ? { message: 'm' } : { message: 'm', code } }) as never;
  it.each([
    [failure('storage', 'set'), 'Could not download the update: the device is out of space. You are on the current version.', 'Güncelleme indirilemedi: cihazda yer yok. Mevcut sürümle devam ediyorsun.'],
    [failure('network', 'stall'), 'The update keeps downloading in the background and is applied at the next launch.', 'Güncelleme arka planda inmeye devam ediyor ve bir sonraki açılışta uygulanacak.'],
    [failure('server', 'check'), 'The update server did not answer. You are on the current version.', 'Güncelleme sunucusu yanıt vermedi. Mevcut sürümle devam ediyorsun.'],
    [failure('network', 'check'), 'Could not check for updates: no connection. You are on the current version.', 'Güncelleme denetlenemedi: bağlantı yok. Mevcut sürümle devam ediyorsun.'],
    [failure('network', 'set'), 'The update downloaded but could not be installed. You are on the current version; it is tried again next launch.', 'Güncelleme indi ama kurulamadı. Mevcut sürümle devam ediyorsun, sonraki açılışta yeniden denenecek.'],
    [failure('server', 'download'), 'The downloaded update was damaged. You are on the current version; it is tried again next launch.', 'İndirilen güncelleme bozuk geldi. Mevcut sürümle devam ediyorsun, sonraki açılışta yeniden denenecek.'],
    [failure('network', 'download', 'E_HTTP.404'), 'Could not download the update (error E_HTTP.404). You are on the current version.', 'Güncelleme indirilemedi (hata E_HTTP.404). Mevcut sürümle devam ediyorsun.'],
    [failure('network', 'download', 'bad code!'), 'Could not download the update. You are on the current version.', 'Güncelleme indirilemedi. Mevcut sürümle devam ediyorsun.'],
  ])('notice %#', (given, english, turkish) => {
    expect(failureText('en', given)).toBe(english);
    expect(failureText('tr', given)).toBe(turkish);
  });
});

function gate(answers: Array<() => Response>, updater = fakeUpdater()) {
  const bodies: Array<{ url: string; body: unknown }> = [];
  let next = 0;
  const fetcher = (async (url: string, init: RequestInit = {}) => {
    if (String(url).endsWith('web-hash.json')) return new Response('{}');
    bodies.push({ url: String(url), body: JSON.parse(String(init.body)) });
    if (String(url).endsWith('/report')) return new Response('{"ok":true}');
    return answers[Math.min(next++, answers.length - 1)]!();
  }) as unknown as typeof fetch;
  const backing = memoryBacking();
  const done = otaGate(ORIGIN, {
    global: fakeGlobal({ platform: 'ios', plugins: { CapacitorUpdater: updater } }),
    doc: document,
    storage: createSafeStorage(() => backing),
    fetch: fetcher,
    fingerprint: 'abcdef0123456789',
    channel: 'production',
    downloadHosts: [],
    storePages: { ios: 'https://apps.example/fyx', android: 'https://play.example/fyx' },
  });
  let settled = false;
  void done.then(() => (settled = true));
  return { done, bodies, updater, settled: () => settled };
}
const json = (body: unknown) => () => new Response(JSON.stringify(body));
const status = () => document.querySelector('[data-ota-status]');

describe('otaGate', () => {
  it('settles at once outside the container', async () => {
    await otaGate(ORIGIN, { global: {}, doc: document });
    expect(document.body.children).toHaveLength(0);
  });

  it('shows the status line while checking and removes it at the end', async () => {
    const run = gate([json({ status: 'none' })]);
    expect(status()?.getAttribute('role')).toBe('status');
    expect(status()?.getAttribute('aria-live')).toBe('polite');
    await vi.advanceTimersByTimeAsync(0);
    await run.done;
    expect(status()).toBeNull();
  });

  it('blocks until Retry, then checks again', async () => {
    document.documentElement.lang = 'tr';
    const run = gate([json({ status: 'blocked' }), json({ status: 'none' })]);
    await vi.advanceTimersByTimeAsync(0);
    const dialog = document.querySelector<HTMLElement>('[data-ota-blocked]')!;
    expect(dialog.getAttribute('role')).toBe('alertdialog');
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(dialog.textContent).toContain('Güncelleme gerekli');
    const store = dialog.querySelector<HTMLAnchorElement>('[data-testid="ota-store"]')!;
    expect([store.textContent, store.href]).toEqual(["App Store'da aç", 'https://apps.example/fyx']);
    await vi.advanceTimersByTimeAsync(60000);
    expect(run.settled()).toBe(false);
    expect(run.bodies).toHaveLength(1);
    dialog.querySelector<HTMLButtonElement>('[data-testid="ota-retry"]')!.click();
    await vi.advanceTimersByTimeAsync(0);
    await run.done;
    expect(run.bodies).toHaveLength(2);
    expect(document.querySelector('[data-ota-blocked]')).toBeNull();
  });

  it('shows a failure notice for 9 s and reports 4 s after it', async () => {
    const run = gate([() => new Response('down', { status: 502 })]);
    await vi.advanceTimersByTimeAsync(0);
    await run.done;
    const notice = document.querySelector('[data-ota-notice]')!;
    expect(notice.getAttribute('role')).toBe('status');
    expect(notice.textContent).toContain('The update server did not answer. You are on the current version.');
    expect(notice.querySelector('button')!.getAttribute('aria-label')).toBe('Close');
    await vi.advanceTimersByTimeAsync(REPORT_DELAY_MS - 1);
    expect(run.bodies.map((b) => b.url)).toEqual([`${ORIGIN}/api/ota/check`]);
    await vi.advanceTimersByTimeAsync(1);
    expect(run.bodies.at(-1)).toMatchObject({ url: `${ORIGIN}/api/ota/report`, body: { step: 'check', reason: 'server', message: 'OTA check answered HTTP 502' } });
    await vi.advanceTimersByTimeAsync(NOTICE_MS - REPORT_DELAY_MS - 1);
    expect(document.querySelector('[data-ota-notice]')).not.toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    expect(document.querySelector('[data-ota-notice]')).toBeNull();
  });

  it('closes the notice on request', async () => {
    const run = gate([() => new Response('down', { status: 502 })]);
    await vi.advanceTimersByTimeAsync(0);
    await run.done;
    document.querySelector<HTMLButtonElement>('[data-ota-notice] button')!.click();
    expect(document.querySelector('[data-ota-notice]')).toBeNull();
  });

  it('waits 15 s after switching bundles for the reload', async () => {
    const run = gate([json({ status: 'update', version: '2.4.0', url: `${ORIGIN}/web.zip`, checksum: 'b'.repeat(64), fingerprint: 'abcdef0123456789' })]);
    await vi.advanceTimersByTimeAsync(0);
    expect(run.updater.callsOf('set')).toEqual([[{ id: 'bundle-7' }]]);
    await vi.advanceTimersByTimeAsync(APPLIED_WAIT_MS - 1);
    expect(run.settled()).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(run.settled()).toBe(true);
  });
});
