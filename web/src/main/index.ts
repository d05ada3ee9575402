// The core module: the first script the page runs.
import '../styles/main.css';
import '../home/home.css';
import { detectPlatform } from '../api/platform';
import { activeApi, apiHandle, readQueryFlags, selectApi } from '../api/select';
import { mark } from '../base/clock';
import { settings } from '../base/settings';
import { HomeShell } from '../home/shell';
import { currentLanguage, initLanguage } from '../i18n';
import { createSimulatedApi, simulatedOptions } from '../mock';
import { desktopStartup } from '../platform/desktop';
import { setLastResult } from '../game/last-result';
import { registerPlaceholderScreens } from '../router/placeholder';
import { retryableImport } from '../router/module';
import { registerScreenLoader } from '../router/registry';
import { setMeSource } from '../ui/state';
import { initTheme } from '../ui/theme';
import { addIconFont, lateStylesheet, stampVersion } from './page';
import { startClient } from './start';

// Every module this one imports has run: what the start-up benchmarks set apart from the boot.
mark('fyx:core');

// The design fixtures' last result must be in place before the result route can show it.
let designFixtures: Promise<void> = Promise.resolve();

void startClient({
  doc: document,
  path: location.pathname,
  search: location.search,
  adminOptions: async (service) =>
    service === 'design'
      ? (await import('../mock/design-fixtures')).designAdminOptions()
      : { fetch: (await import('../mock/admin/admin-fake')).createAdminFake() },
  stampVersion: () => stampVersion(),
  addIconFont: () => addIconFont(),
  loadView3d: () => import('../view3d/view3d'),
  loadAdmin: () => import('../admin/admin'),
  lateStylesheet: () => lateStylesheet(),
  selectApi: () => {
    selectApi(() => createSimulatedApi(simulatedOptions(readQueryFlags(location.search))));
    setMeSource(activeApi);
    // Design mode also lists a few downloaded games for the offline layer; a failure only loses those.
    if (readQueryFlags(location.search).fixture) {
      designFixtures = import('../mock/design-fixtures')
        .then(({ installDesignGameFixtures, designLastResult }) => {
          setLastResult(designLastResult(Date.now()));
          return installDesignGameFixtures();
        })
        .catch((error: unknown) => console.warn('[fixtures] design games unavailable', error));
    }
  },
  initTheme,
  // Real screens register their loaders over the placeholders as they join the build.
  registerScreens: () => {
    registerPlaceholderScreens();
    const discover = retryableImport(() => import('../screens/discover/discover'));
    const watch = retryableImport(() => import('../screens/watch'));
    registerScreenLoader('discover', async () => (await discover()).discoverScreen);
    registerScreenLoader('watch', async () => (await watch()).watchScreen);
    registerScreenLoader('result', async () => {
      await designFixtures;
      const { resultScreen } = await import('../game/result');
      return (ctx) => resultScreen(ctx);
    });
    registerScreenLoader('missions', async () => (await import('../screens/missions/missions')).missionsScreen);
    registerScreenLoader('messages', async () => (await import('../screens/messages/messages')).messagesScreen);
    registerScreenLoader('user', async () => (await import('../screens/user/user')).userScreen);
    registerScreenLoader('notifications', async () => (await import('../screens/notifications/notifications')).notificationsScreen);
    registerScreenLoader('publish', async () => (await import('../screens/publish/publish')).publishScreen);
    registerScreenLoader('clip', async () => (await import('../screens/clip/clip')).clipScreen);
    registerScreenLoader('signin', async () => (await import('../screens/signin/signin')).signinScreen);
    registerScreenLoader('settings', async () => (await import('../screens/settings/settings')).settingsScreen);
    registerScreenLoader('hero', async () => (await import('../screens/hero/hero')).heroScreen);
    registerScreenLoader('make', async () => (await import('../screens/make/make')).makeScreen);
    registerScreenLoader('store', async () => (await import('../screens/store/store')).storeScreen);
  },
  detectPlatform: () => detectPlatform(),
  initLanguage: () => initLanguage(),
  currentLanguage,
  currentApi: () => apiHandle.get(),
  desktopStartup,
  platformOrigin: settings.platformOrigin,
  nativeStartup: async (api, origin) => (await import('../platform/native')).nativeStartup(api, origin),
  createShell: (app) => new HomeShell(app, { loadStartupRewards: () => import('../screens/rewards/rewards') }),
});
