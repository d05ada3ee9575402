// The update gate the mobile start-up waits for: one round of the update (or more, while the
// server blocks this build and the player presses Retry), its status line, dialog and notice.
import { nativeSettings } from '../base/native-settings';
import { safeStorage, type KeyStore } from '../base/storage';
import { otaCheck, readLate, readWebHash, sendReport, traceEvent, type OtaDeps, type OtaFailure, type UpdaterPlugin } from './ota';
import { failureText, otaLanguage, otaText, showBlockedDialog, showFailureNotice, showStatusLine } from './ota-view';
import { nativePlatform, nativePlugin } from './plugins';

export const APPLIED_WAIT_MS = 15000;
export const REPORT_DELAY_MS = 4000;

/** What the gate reads from its surroundings; tests replace parts of it. */
export interface GateEnv {
  global: object;
  doc: Document;
  storage: KeyStore;
  fetch?: typeof fetch;
  fingerprint: string;
  channel: string;
  downloadHosts: readonly string[];
  storePages: { ios: string; android: string };
}

const pageEnv = (): GateEnv => ({
  global: globalThis,
  doc: document,
  storage: safeStorage,
  fingerprint: nativeSettings.nativeFingerprint,
  channel: nativeSettings.updateChannel,
  downloadHosts: nativeSettings.updateDownloadHosts,
  storePages: { ios: nativeSettings.appStorePage, android: nativeSettings.playStorePage },
});

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export async function otaGate(origin: string, overrides: Partial<GateEnv> = {}): Promise<void> {
  const env = { ...pageEnv(), ...overrides };
  const platform = nativePlatform(env.global);
  if (!platform) return;
  const { doc } = env;
  const lang = otaLanguage(doc);
  const line = showStatusLine(doc);
  const quarter = { value: -1 };
  try {
    for (;;) {
      const deps: OtaDeps = {
        platform,
        updater: nativePlugin<UpdaterPlugin>('CapacitorUpdater', env.global),
        origin,
        ...(env.fingerprint ? { fingerprint: env.fingerprint } : {}),
        channel: env.channel || 'production',
        late: readLate(env.storage),
        webHash: () => readWebHash(doc.baseURI, env.fetch),
        downloadHosts: env.downloadHosts,
        storage: env.storage,
        ...(env.fetch ? { fetch: env.fetch } : {}),
      };
      let failure: OtaFailure | undefined;
      const outcome = await otaCheck((event) => {
        traceEvent(event, quarter);
        if (event.kind === 'checking') line.show(otaText(lang, 'checking'));
        else if (event.kind === 'downloading') line.show(otaText(lang, 'downloading', { p: event.percent }));
        else if (event.kind === 'installing') line.show(otaText(lang, 'installing'));
        else line.show('');
        if (event.kind === 'failed') failure = event;
      }, deps);
      if (outcome === 'blocked') {
        line.show('');
        await showBlockedDialog(doc, platform, env.storePages[platform]);
        continue;
      }
      if (outcome === 'applied') await wait(APPLIED_WAIT_MS);
      if (outcome === 'failed' && failure) {
        const reported = failure;
        showFailureNotice(doc, failureText(lang, reported));
        setTimeout(() => sendReport(reported, deps), REPORT_DELAY_MS);
      }
      return;
    }
  } finally {
    line.remove();
  }
}

/** The home view's interactive mark: the point where a start counts as a success. */
export const HOME_MARK = 'fyx:surface';

const MARK_POLL_MS = 250;

// Polled rather than observed: mark observers are not delivered in every web view.
function whenMarked(name: string): Promise<void> {
  const seen = () => performance.getEntriesByName(name, 'mark').length > 0;
  return new Promise((resolve) => {
    if (seen()) return resolve();
    const timer = setInterval(() => {
      if (!seen()) return;
      clearInterval(timer);
      resolve();
    }, MARK_POLL_MS);
  });
}

/**
 * Confirms the running bundle to the updater once the home view is up. Until then the updater
 * may roll a freshly installed bundle back, which is what it should do with one that cannot start.
 */
export async function confirmBundleWhenHomeShows(global: object = globalThis): Promise<void> {
  const updater = nativePlugin<UpdaterPlugin>('CapacitorUpdater', global);
  if (!updater) return;
  await whenMarked(HOME_MARK);
  try {
    await updater.notifyAppReady();
  } catch (error) {
    console.warn('[ota] ready', error);
  }
}
