// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountAdmin } from '../../src/admin/admin';
import { adminSessionStore, memoryStore } from '../../src/admin/session';
import { envelope, scriptedFetch, type Script } from './scripted';

const NOW = Date.UTC(2026, 11, 16, 12);
const owner = { handle: 'ali', displayName: 'Ali', heroId: 'knight' };
const hostile = '<img src=x onerror="window.pwned=1"><b>kalın</b>';
const me = (roles: string[], totpVerified = true) => ({ json: { id: 'u1', handle: 'ayse', roles, totpVerified } });
const insights = {
  json: {
    players: { total: 1234, dau: 10, wau: 50 }, makes: { today: 3, failed: 1 }, reviewQueue: { pending: 9, overdue: 1 },
    reports: { open: 2, overdue: 0 }, revenue: { todayUsdCents: 1999 }, aiSpend: { todayUsd: 1.5 },
  },
};
const reviewItem = (over: object) => ({
  kind: 'make', id: '42', title: hostile, owner, createdAt: NOW - 60_000, dueAt: NOW + 3_600_000,
  findings: [{ rule: 'prompt', severity: 'info', detail: `<player_request>${hostile}</player_request>` }],
  previewUrl: 'javascript:alert(1)', shots: [], state: 'pending', ai: { category: 'puzzle', age: '9+', orientation: 'portrait' }, ...over,
});
const openReport = {
  id: '42', target: { type: 'game', id: 'g1' }, reason: 'child_safety', text: hostile, state: 'open', dueAt: NOW + 7_200_000,
  reporter: owner, createdAt: NOW - 120_000,
};

async function until<T>(probe: () => T | null | undefined | false, what: string): Promise<T> {
  return vi.waitFor(() => {
    const value = probe();
    if (!value) throw new Error(`waiting for ${what}`);
    return value;
  }, { timeout: 2000, interval: 5 });
}

function mount(script: Script, stored: Record<string, string> = { 'fyx.admin.session': JSON.stringify({ accessToken: 'admin' }) }, hash = '') {
  const storage = memoryStore(stored);
  const { fetch, calls } = scriptedFetch(script);
  document.body.replaceChildren();
  const root = document.createElement('div');
  document.body.append(root);
  location.hash = hash;
  const mounted = mountAdmin(root, { fetch, store: adminSessionStore(storage), now: () => NOW });
  const q = <E extends Element = HTMLElement>(testid: string) => root.querySelector<E>(`[data-testid="${testid}"]`);
  return { root, calls, storage, mounted, q };
}

afterEach(() => {
  location.hash = '';
});

describe('gates', () => {
  it('signs in with masked token fields and starts again with the stored token', async () => {
    const { root, q, storage } = mount({ 'GET /admin/me': me(['admin']), 'GET /admin/insights': insights, 'GET /admin/review': { json: { items: [], next: null } }, 'GET /admin/reports': { json: { items: [], next: null } } }, {});
    await until(() => q('token'), 'sign-in');
    expect(root.getAttribute('data-admin')).toBe('fyx-admin-chunk-v1');
    expect(document.title).toBe('FYX Admin');
    for (const input of root.querySelectorAll<HTMLInputElement>('input[type="password"]')) expect(input.autocomplete).toBe('off');
    expect(root.querySelectorAll('input[type="password"]')).toHaveLength(2);
    q<HTMLInputElement>('token')!.value = 'admin';
    q<HTMLButtonElement>('signin')!.click();
    await until(() => q('nav-review'), 'console');
    expect(JSON.parse(storage.get('fyx.admin.session')!)).toEqual({ accessToken: 'admin' });
  });

  it('a non-staff player sees "Yetkin yok"; another account clears both sessions', async () => {
    const { root, q, storage } = mount({ 'GET /admin/me': envelope(403, 'FORBIDDEN') }, { 'fyx.session': JSON.stringify({ accessToken: 'player' }) });
    await until(() => root.querySelector('.adm-gate h1')?.textContent === 'Yetkin yok', 'no access');
    q<HTMLButtonElement>('other-account')!.click();
    expect(storage.get('fyx.session')).toBeNull();
    expect(q('token')).not.toBeNull();
  });

  it('a failed start keeps the session and retries', async () => {
    let up = false;
    const { q, storage } = mount({ 'GET /admin/me': () => (up ? me(['support']) : envelope(503, 'UNAVAILABLE')), 'GET /admin/insights': insights, 'GET /admin/reports': { json: { items: [], next: null } } });
    await until(() => q('retry'), 'retry');
    expect(storage.get('fyx.admin.session')).not.toBeNull();
    up = true;
    q<HTMLButtonElement>('retry')!.click();
    await until(() => q('nav-reports'), 'console after retry');
  });

  it('a refused code redraws the gate by the answer, and enrolment shows the grouped key', async () => {
    const { q, calls } = mount({
      'GET /admin/me': me(['moderator'], false),
      'GET /admin/insights': envelope(401, 'TOTP_REQUIRED', { enrolled: true }),
      'POST /admin/totp/verify': envelope(401, 'TOTP_REQUIRED', { enrolled: false }),
      'POST /admin/totp/enrol': { json: { secret: 'ABCDEFGHIJKLMNOP', otpauthUri: 'javascript:alert(1)' } },
    });
    await until(() => q('totp-code'), 'authenticator');
    expect(q('totp-enrol')!.tagName).toBe('A');
    q<HTMLInputElement>('totp-code')!.value = ' 000000 ';
    q<HTMLButtonElement>('totp-verify')!.click();
    await until(() => q('totp-enrol')?.tagName === 'BUTTON', 'not-enrolled gate');
    expect(calls.find((c) => c.path === '/admin/totp/verify')?.body).toEqual({ code: '000000' });
    q<HTMLButtonElement>('totp-enrol')!.click();
    await until(() => q('enrol-secret'), 'enrolment');
    expect(q('enrol-secret')!.textContent).toBe('ABCD EFGH IJKL MNOP');
    expect(document.querySelector('a[href^="javascript"]')).toBeNull();
  });
});

describe('console frame', () => {
  it('shows a moderator exactly their pages, badges and staff card; a forbidden hash opens review', async () => {
    const { root, q } = mount({ 'GET /admin/me': me(['moderator']), 'GET /admin/insights': insights, 'GET /admin/review': { json: { items: [], next: null } }, 'GET /admin/reports': { json: { items: [], next: null } } }, undefined, '#/flags');
    await until(() => q('badge-review')?.textContent === '11', 'badges');
    expect([...root.querySelectorAll('[data-testid^="nav-"]')].map((a) => a.getAttribute('data-testid'))).toEqual(
      ['review', 'reports', 'takedowns', 'games', 'users', 'overview', 'spend', 'cores'].map((id) => `nav-${id}`),
    );
    expect(q('badge-reports')!.textContent).toBe('2');
    expect(q('nav-review')!.classList.contains('on')).toBe(true);
    expect(root.querySelector('.adm-staff')!.textContent).toContain('Moderatör · bugün nöbette');
  });
});

describe('moderation', () => {
  const queueScript = (items: object[], decision = vi.fn(() => ({ json: {} }))): Script => ({
    'GET /admin/me': me(['admin']),
    'GET /admin/insights': insights,
    'GET /admin/review': { json: { items, next: null } },
    'GET /admin/reports': { json: { items: [openReport], next: null } },
    'POST /admin/review/make/42': decision,
    'POST /admin/reports/42': { json: openReport },
  });

  it('shows hostile text literally and never links a javascript: preview', async () => {
    const { root, q } = mount(queueScript([reviewItem({})]), undefined, '#/review');
    await until(() => q('row-r:make:42') && q('row-p:42'), 'rows');
    q<HTMLButtonElement>('row-r:make:42')!.click();
    await until(() => root.textContent?.includes('OYUNCUNUN CÜMLESİ'), 'detail');
    expect(root.querySelector('img[src="x"]')).toBeNull();
    expect(q('review-detail')!.textContent).toContain(hostile);
    expect(q('open-game')).toBeNull();
    expect(q('tab-make')!.textContent).toBe('Oyun Yap · 9');
  });

  it('opens a safe preview without opener or referrer', async () => {
    const { q } = mount(queueScript([reviewItem({ previewUrl: 'https://play.fyx.example/g/42', createdAt: NOW })]), undefined, '#/review');
    const link = await until(() => q<HTMLAnchorElement>('open-game'), 'preview link');
    expect([link.href, link.target, link.rel]).toEqual(['https://play.fyx.example/g/42', '_blank', 'noopener noreferrer']);
  });

  it('refuses a reject without a reason, and approves without picks sending neither override', async () => {
    const decision = vi.fn(() => ({ json: {} }));
    const { root, q, calls } = mount(queueScript([reviewItem({ createdAt: NOW })], decision), undefined, '#/review');
    await until(() => q('reject'), 'decision buttons');
    q<HTMLButtonElement>('reject')!.click();
    await until(() => q('decision-note'), 'note shown');
    expect(root.querySelector('.adm-toast.bad')!.textContent).toBe('Önce oyuncuya gidecek kısa bir gerekçe yaz.');
    expect(decision).not.toHaveBeenCalled();
    q<HTMLButtonElement>('approve')!.click();
    await until(() => decision.mock.calls.length === 1, 'approve sent');
    const body = calls.find((c) => c.path === '/admin/review/make/42')!.body as Record<string, unknown>;
    expect(body).toMatchObject({ decision: 'approve', note: '' });
    expect(body).not.toHaveProperty('ageRating');
    expect(body).not.toHaveProperty('category');
  });

  it('sends a changed age pick with the approval', async () => {
    const { q, calls } = mount(queueScript([reviewItem({ createdAt: NOW })]), undefined, '#/review');
    (await until(() => q<HTMLButtonElement>('pick-age'), 'pick chip')).click();
    const chooser = q<HTMLSelectElement>('pick-age-select')!;
    chooser.value = '13+';
    chooser.dispatchEvent(new Event('change'));
    await until(() => q('pick-age')?.textContent?.startsWith('13+'), 'pick redrawn');
    q<HTMLButtonElement>('approve')!.click();
    await until(() => calls.some((c) => c.path === '/admin/review/make/42'), 'approve sent');
    expect(calls.find((c) => c.path === '/admin/review/make/42')!.body).toMatchObject({ decision: 'approve', ageRating: '13+' });
  });

  it('acts with the child-safety action only on the second press', async () => {
    const { q, calls, root } = mount(queueScript([]), undefined, '#/reports');
    const action = await until(() => q<HTMLSelectElement>('report-action'), 'report detail');
    action.value = 'child_safety';
    action.dispatchEvent(new Event('change'));
    q<HTMLButtonElement>('report-apply')!.click();
    expect(q('report-apply')!.textContent).toBe('Emin misin? Kaldır, banla, delili sakla');
    expect(calls.some((c) => c.method === 'POST')).toBe(false);
    q<HTMLButtonElement>('report-apply')!.click();
    await until(() => calls.some((c) => c.method === 'POST'), 'action sent');
    expect(calls.find((c) => c.method === 'POST')!.body).toMatchObject({ action: 'child_safety', note: '' });
    await until(() => root.querySelector('.adm-toast')?.textContent?.startsWith('Dosya açıldı'), 'toast');
  });
});

describe('controls per role', () => {
  const game = {
    slug: 'kedi', kind: 'made', title: { en: 'Kedi' }, description: { en: 'x' }, category: 'puzzle', tags: [], ageRating: '4+',
    orientation: 'any', iconUrl: null, verified: false, owner, stats: { plays: 1200, players: 3 }, madeWithAi: true,
    status: 'approved', currentVersion: null, approvedVersionN: 1, privatePlayUrl: null,
  };
  const spend = {
    rows: [], totalUsd: 0, budget: { dailyUsd: 50, ultraStopShare: 0.8, tripped: false },
    today: { usd: 0, last7Usd: 0, ultraStopUsd: 40, ultraStopped: false },
  };
  const script = (role: string): Script => ({
    'GET /admin/me': me([role]), 'GET /admin/insights': insights,
    'GET /admin/games': { json: { items: [game], next: null } }, 'GET /admin/ai-spend': { json: spend },
  });

  it.each([
    ['admin', true],
    ['moderator', false],
  ])('%s: kill switch %j and budget controls enabled alike', async (role, admin) => {
    const first = mount(script(role), undefined, '#/games');
    await until(() => first.q('game-kedi'), 'game row');
    expect(first.q('kill-kedi') !== null).toBe(admin);
    const second = mount(script(role), undefined, '#/spend');
    const save = await until(() => second.q<HTMLButtonElement>('budget-save'), 'budget card');
    expect([save.disabled, second.q<HTMLButtonElement>('breaker')!.disabled]).toEqual([!admin, !admin]);
    expect(second.q<HTMLElement>('spend-today')!.querySelector<HTMLElement>('.fill')!.style.width).toBe('1%');
  });

  it('refuses a budget above the limit before sending', async () => {
    const { q, calls, root } = mount(script('admin'), undefined, '#/spend');
    const daily = await until(() => q<HTMLInputElement>('budget-daily'), 'budget field');
    daily.value = '10001';
    q<HTMLButtonElement>('budget-save')!.click();
    expect(root.querySelector('.adm-toast.bad')).not.toBeNull();
    expect(calls.some((c) => c.method === 'PUT')).toBe(false);
  });
});
