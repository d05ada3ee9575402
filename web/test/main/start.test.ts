// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createLocalizer, type LayerModule } from '../../src/i18n/localizer';
import { adminService, capped, isAdminPath, startClient, STYLESHEET_WAIT_MS, type StartDeps } from '../../src/main/start';

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  document.documentElement.lang = 'tr';
  document.body.innerHTML = '<div id="boot"></div><main id="app"></main>';
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const logged = () => vi.mocked(console.error).mock.calls.map((call) => String(call[0]));

/** Start-up steps that record themselves; each may be replaced by a test. */
function deps(overrides: Partial<StartDeps> = {}) {
  const log: string[] = [];
  const step =
    <T>(name: string, value?: T) =>
    () => {
      log.push(name);
      return value as T;
    };
  const api = { name: 'current implementation' };
  const all: StartDeps = {
    doc: document,
    path: '/',
    search: '',
    adminOptions: async (service) => ({ service }),
    stampVersion: step('stampVersion'),
    addIconFont: step('addIconFont'),
    loadView3d: step('loadView3d', Promise.resolve({})),
    lateStylesheet: step('lateStylesheet', Promise.resolve()),
    selectApi: step('selectApi'),
    initTheme: step('initTheme'),
    registerScreens: step('registerScreens'),
    detectPlatform: step('detectPlatform', 'web' as const),
    initLanguage: step('initLanguage', Promise.resolve('en')),
    currentLanguage: () => 'en',
    currentApi: () => api,
    desktopStartup: async (given) => {
      log.push('desktopStartup');
      expect(given).toBe(api);
    },
    platformOrigin: 'https://platform.test',
    nativeStartup: async (given, origin) => {
      log.push('nativeStartup');
      expect([given, origin]).toEqual([api, 'https://platform.test']);
    },
    createShell: () => ({
      boot: async () => {
        log.push('boot');
      },
    }),
    ...overrides,
  };
  return { deps: all, log };
}

describe('startClient', () => {
  it.each([
    ['web', ['stampVersion', 'addIconFont', 'loadView3d', 'lateStylesheet', 'selectApi', 'initTheme', 'registerScreens', 'detectPlatform', 'initLanguage', 'boot']],
    ['desktop', ['stampVersion', 'addIconFont', 'loadView3d', 'lateStylesheet', 'selectApi', 'initTheme', 'registerScreens', 'detectPlatform', 'initLanguage', 'desktopStartup', 'boot']],
    ['ios', ['stampVersion', 'addIconFont', 'loadView3d', 'lateStylesheet', 'selectApi', 'initTheme', 'registerScreens', 'detectPlatform', 'initLanguage', 'nativeStartup', 'boot']],
    ['android', ['stampVersion', 'addIconFont', 'loadView3d', 'lateStylesheet', 'selectApi', 'initTheme', 'registerScreens', 'detectPlatform', 'initLanguage', 'nativeStartup', 'boot']],
  ] as const)('on %s runs the steps in order', async (platform, order) => {
    const { deps: d, log } = deps({ detectPlatform: () => (log.push('detectPlatform'), platform) });
    await startClient(d);
    expect(log).toEqual(order);
  });

  it('boots the shell only once language, stylesheet and desktop start-up have settled', async () => {
    let finishLanguage!: () => void;
    let finishDesktop!: () => void;
    const { deps: d, log } = deps({
      detectPlatform: () => 'desktop',
      initLanguage: () => new Promise((resolve) => (finishLanguage = () => resolve('en'))),
      desktopStartup: () => new Promise<void>((resolve) => (finishDesktop = resolve)),
    });
    const started = startClient(d);
    await vi.advanceTimersByTimeAsync(0);
    finishDesktop();
    await vi.advanceTimersByTimeAsync(0);
    expect(log).not.toContain('boot');
    finishLanguage();
    await started;
    expect(log.at(-1)).toBe('boot');
  });

  it('caps the wait for a stalled stylesheet at the language wait', async () => {
    const { deps: d, log } = deps({ lateStylesheet: () => new Promise(() => undefined) });
    const started = startClient(d);
    await vi.advanceTimersByTimeAsync(STYLESHEET_WAIT_MS - 1);
    expect(log).not.toContain('boot');
    await vi.advanceTimersByTimeAsync(1);
    await started;
    expect(log).toContain('boot');
  });

  it.each([
    ['the desktop start-up', { detectPlatform: () => 'desktop' as const, desktopStartup: () => Promise.reject(new Error('bridge')) }, '[desktop] startup'],
    ['the mobile start-up', { detectPlatform: () => 'android' as const, nativeStartup: () => Promise.reject(new Error('chunk')) }, '[native] startup'],
    ['the icon font', { addIconFont: () => { throw new Error('font'); } }, null],
    ['the 3D module', { loadView3d: () => Promise.reject(new Error('chunk')) }, null],
    ['the translations', { initLanguage: () => Promise.reject(new Error('chunk')) }, null],
  ] as Array<[string, Partial<StartDeps>, string | null]>)('a failure of %s does not stop the boot', async (_name, override, message) => {
    const { deps: d, log } = deps(override as Partial<StartDeps>);
    await startClient(d);
    expect(log.at(-1)).toBe('boot');
    if (message) expect(logged()).toContain(message);
  });

  it('marks a failed boot, logs it and offers a reload instead of an endless splash', async () => {
    const { deps: d } = deps({ createShell: () => ({ boot: () => Promise.reject(new Error('broken')) }) });
    await startClient(d);
    const app = document.getElementById('app')!;
    expect(logged()).toContain('[shell] boot failed');
    expect(app.getAttribute('data-boot')).toBe('failed');
    const message = app.querySelector('[data-testid="boot-failed"]')!;
    expect(message.getAttribute('role')).toBe('alert');
    expect(message.textContent).toContain('Something went wrong. Try again.');
    expect(message.querySelector('button[data-testid="boot-reload"]')).not.toBeNull();
  });

  // A player who chose German, with translations that fail or arrive late.
  function germanLocalizer(loadLayers: () => Promise<LayerModule>) {
    return createLocalizer({
      loadLayers,
      storage: { get: () => 'de', set: () => undefined, del: () => undefined },
      root: () => document.documentElement,
      browserLanguages: () => [],
      logError: () => undefined,
    });
  }
  const layers: LayerModule = { layered: () => ({}) };

  it('marks the root English when the translations fail', async () => {
    const localizer = germanLocalizer(() => Promise.reject(new Error('chunk')));
    const { deps: d } = deps({ initLanguage: () => localizer.initLanguage(), currentLanguage: localizer.currentLanguage });
    await startClient(d);
    expect([document.documentElement.lang, document.documentElement.dir]).toEqual(['en', 'ltr']);
  });

  it('marks the root English while late translations are on their way, then German', async () => {
    let arrive!: () => void;
    const localizer = germanLocalizer(() => new Promise((resolve) => (arrive = () => resolve(layers))));
    const { deps: d, log } = deps({ initLanguage: () => localizer.initLanguage(), currentLanguage: localizer.currentLanguage });
    const started = startClient(d);
    await vi.advanceTimersByTimeAsync(4000);
    await started;
    expect(log.at(-1)).toBe('boot');
    expect(document.documentElement.lang).toBe('en');
    arrive();
    await vi.advanceTimersByTimeAsync(0);
    expect(document.documentElement.lang).toBe('de');
  });

  it.each([
    ['/admin', true],
    ['/admin/', true],
    ['/admin/queues/1', true],
    ['/administrator', false],
    ['/', false],
    ['/x/admin', false],
  ])('path %s takes the admin branch: %s', (path, admin) => {
    expect(isAdminPath(path)).toBe(admin);
  });

  it('on the admin path mounts only the console and then removes the page splash', async () => {
    const mountAdmin = vi.fn(async () => undefined);
    const { deps: d, log } = deps({ path: '/admin/queues', loadAdmin: async () => ({ mountAdmin }) });
    await startClient(d);
    expect(mountAdmin).toHaveBeenCalledWith(document.getElementById('app'), {});
    expect(log).toEqual(['stampVersion', 'addIconFont', 'loadView3d', 'lateStylesheet']);
    expect(document.getElementById('boot')).toBeNull();
  });

  it.each([
    ['', 'origin'],
    ['?mock', 'fake'],
    ['?shellcheck', 'fake'],
    ['?lang=tr&mock', 'fake'],
    ['?mock&fixture=design', 'design'],
    ['?fixture=design&shellcheck', 'design'],
    ['?fixture=design', 'origin'],
    ['?mockFail=me', 'origin'],
  ])('query "%s" puts the console on the %s service', async (search, service) => {
    expect(adminService(search)).toBe(service);
    const mountAdmin = vi.fn(async () => undefined);
    const { deps: d } = deps({ path: '/admin', search, loadAdmin: async () => ({ mountAdmin }) });
    await startClient(d);
    expect(mountAdmin).toHaveBeenCalledWith(document.getElementById('app'), service === 'origin' ? {} : { service });
  });

  it('logs failed offline-service options as a failed console', async () => {
    const mountAdmin = vi.fn(async () => undefined);
    const { deps: d } = deps({
      path: '/admin',
      search: '?mock',
      loadAdmin: async () => ({ mountAdmin }),
      adminOptions: () => Promise.reject(new Error('chunk')),
    });
    await startClient(d);
    expect(mountAdmin).not.toHaveBeenCalled();
    expect(logged()).toContain('[admin] failed');
    expect(document.getElementById('boot')).toBeNull();
  });

  it('logs a failed admin console and removes the page splash all the same', async () => {
    const { deps: d, log } = deps({ path: '/admin', loadAdmin: () => Promise.reject(new Error('chunk')) });
    await startClient(d);
    expect(logged()).toContain('[admin] failed');
    expect(document.getElementById('boot')).toBeNull();
    expect(log).not.toContain('boot');
  });
});

describe('capped', () => {
  it('settles with the promise, or at the cap, and never rejects', async () => {
    let settled = 0;
    void capped(Promise.reject(new Error('x')), 100).then(() => settled++);
    void capped(new Promise(() => undefined), 100).then(() => settled++);
    await vi.advanceTimersByTimeAsync(0);
    expect(settled).toBe(1);
    await vi.advanceTimersByTimeAsync(100);
    expect(settled).toBe(2);
  });
});
