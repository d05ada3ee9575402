// The client start-up: which API, theme, language and screens, the admin and platform branches,
// then the home shell's boot. Every step that can fail is contained; only a failed shell boot
// stops the page, and then it says so.
import { readQueryFlags } from '../api/select';
import { raceTimeout } from '../base/clock';
import type { Platform } from '../contract';
import { t, textDirection } from '../i18n';
import { elem, icon } from '../ui/elem';

/** The longest the start-up waits for the main stylesheet, as for the translations. */
export const STYLESHEET_WAIT_MS = 4000;

export interface AdminModule {
  mountAdmin(app: HTMLElement, options: object): Promise<unknown>;
}

export interface StartDeps {
  doc: Document;
  /** `location.pathname` of the page. */
  path: string;
  stampVersion(): void;
  addIconFont(): void;
  loadView3d(): Promise<unknown>;
  lateStylesheet(): Promise<void>;
  /** The admin console; absent while it is not part of the build. */
  loadAdmin?: () => Promise<AdminModule>;
  /** `location.search` of the page. */
  search: string;
  /** The console's options for an offline service: the fake admin service, or the design set over it. */
  adminOptions(service: OfflineAdminService): Promise<object>;
  selectApi(): unknown;
  initTheme(): void;
  registerScreens(): void;
  detectPlatform(): Platform;
  initLanguage(): Promise<unknown>;
  /** The language in force once the wait for it is over. */
  currentLanguage(): string;
  /** The current implementation behind the forwarding handle (not the handle). */
  currentApi(): object;
  desktopStartup(api: object): Promise<unknown>;
  /** The platform origin the mobile bridge's update gate asks. */
  platformOrigin: string;
  /** The mobile bridge, loaded only inside the iOS or Android container. */
  nativeStartup(api: object, platformOrigin: string): Promise<unknown>;
  createShell(app: HTMLElement): { boot(): Promise<void> };
}

/** Settles when `promise` does or after `ms`, whichever is first; never rejects. */
export function capped(promise: Promise<unknown>, ms: number): Promise<void> {
  return raceTimeout(promise, ms, undefined).then(
    () => undefined,
    () => undefined,
  );
}

export const isAdminPath = (path: string): boolean => /^\/admin(?:\/.*)?$/.test(path);

export type OfflineAdminService = 'fake' | 'design';

/**
 * What the console talks to: the fake admin service on the "mock" or "shellcheck" flag, the design
 * set with "fixture=design" as well, else the service on the page's own origin, whatever the build's
 * API mode (staff work happens on the real service).
 */
export function adminService(search: string): OfflineAdminService | 'origin' {
  const flags = readQueryFlags(search);
  if (!flags.mock) return 'origin';
  return flags.fixture ? 'design' : 'fake';
}

/** The root's `lang` and `dir` follow the language actually shown, whatever the translations did. */
export function markLanguage(root: HTMLElement, tag: string): void {
  root.lang = tag;
  root.dir = textDirection(tag);
}

function showBootFailure(app: HTMLElement, doc: Document): void {
  app.setAttribute('data-boot', 'failed');
  const reload = elem(
    'button',
    { class: 'qx-btn primary', type: 'button', 'data-testid': 'boot-reload', onclick: () => doc.location.reload() },
    icon('refresh'),
    elem('span', null, t('common.retry')),
  );
  app.append(elem('div', { class: 'boot-failed', role: 'alert', 'data-testid': 'boot-failed' }, elem('p', null, t('common.error')), reload));
}

async function adminBranch(deps: StartDeps, app: HTMLElement): Promise<void> {
  try {
    if (!deps.loadAdmin) throw new Error('the admin console is not part of this build');
    const service = adminService(deps.search);
    const [{ mountAdmin }, options] = await Promise.all([
      deps.loadAdmin(),
      service === 'origin' ? {} : deps.adminOptions(service),
    ]);
    await mountAdmin(app, options);
  } catch (error) {
    console.error('[admin] failed', error);
  }
  deps.doc.getElementById('boot')?.remove();
}

async function platformStartup(deps: StartDeps, platform: Platform): Promise<void> {
  if (platform === 'ios' || platform === 'android') {
    try {
      await deps.nativeStartup(deps.currentApi(), deps.platformOrigin);
    } catch (error) {
      console.error('[native] startup', error);
    }
    return;
  }
  if (platform !== 'desktop') return;
  try {
    await deps.desktopStartup(deps.currentApi());
  } catch (error) {
    console.error('[desktop] startup', error);
  }
}

export async function startClient(deps: StartDeps): Promise<void> {
  const { doc } = deps;
  deps.stampVersion();
  try {
    deps.addIconFont();
  } catch {
    // the shipped icons remain
  }
  void deps.loadView3d().catch(() => undefined);
  const stylesheet = deps.lateStylesheet();

  const app = doc.getElementById('app');
  if (app && isAdminPath(deps.path)) return adminBranch(deps, app);

  deps.selectApi();
  deps.initTheme();
  deps.registerScreens();

  const platform = deps.detectPlatform();
  const language = deps.initLanguage().catch(() => undefined);
  const ready = Promise.all([language, capped(stylesheet, STYLESHEET_WAIT_MS)]);
  await platformStartup(deps, platform);
  await ready;
  markLanguage(doc.documentElement, deps.currentLanguage());

  if (!app) return;
  try {
    await deps.createShell(app).boot();
  } catch (error) {
    console.error('[shell] boot failed', error);
    showBootFailure(app, doc);
  }
}
