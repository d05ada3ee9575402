// What the player sees of an update: a status line while it runs, a blocking dialog when this app
// build must be updated from the store, and a short notice when an update failed. They show
// before the client's translations load, so they carry their own two languages.
import { elem } from '../ui/elem';
import type { OtaFailure } from './ota';
import type { NativePlatform } from './plugins';

const EN = {
  checking: 'Checking for updates',
  downloading: 'Downloading update · {p}%',
  installing: 'Installing update',
  blockedTitle: 'Update required',
  blockedText: 'This version no longer works with the server. Update the app from the store to keep playing.',
  appStore: 'Open the App Store',
  playStore: 'Open Google Play',
  retry: 'Retry',
  close: 'Close',
  failNetwork: 'Could not check for updates: no connection. You are on the current version.',
  failStorage: 'Could not download the update: the device is out of space. You are on the current version.',
  failServer: 'The update server did not answer. You are on the current version.',
  failDownload: 'Could not download the update (error {code}). You are on the current version.',
  failDownloadPlain: 'Could not download the update. You are on the current version.',
  failDamaged: 'The downloaded update was damaged. You are on the current version; it is tried again next launch.',
  failInstall: 'The update downloaded but could not be installed. You are on the current version; it is tried again next launch.',
  stalled: 'The update keeps downloading in the background and is applied at the next launch.',
};
export type OtaTextKey = keyof typeof EN;

const TR: Partial<Record<OtaTextKey, string>> = {
  checking: 'Güncellemeler denetleniyor',
  downloading: 'Güncelleme indiriliyor · {p}%',
  installing: 'Güncelleme kuruluyor',
  blockedTitle: 'Güncelleme gerekli',
  blockedText: 'Bu sürüm artık sunucuyla uyumlu değil. Oynamaya devam etmek için uygulamayı mağazadan güncelle.',
  appStore: "App Store'da aç",
  playStore: "Google Play'de aç",
  retry: 'Tekrar dene',
  close: 'Kapat',
  failNetwork: 'Güncelleme denetlenemedi: bağlantı yok. Mevcut sürümle devam ediyorsun.',
  failStorage: 'Güncelleme indirilemedi: cihazda yer yok. Mevcut sürümle devam ediyorsun.',
  failServer: 'Güncelleme sunucusu yanıt vermedi. Mevcut sürümle devam ediyorsun.',
  failDownload: 'Güncelleme indirilemedi (hata {code}). Mevcut sürümle devam ediyorsun.',
  failDownloadPlain: 'Güncelleme indirilemedi. Mevcut sürümle devam ediyorsun.',
  failDamaged: 'İndirilen güncelleme bozuk geldi. Mevcut sürümle devam ediyorsun, sonraki açılışta yeniden denenecek.',
  failInstall: 'Güncelleme indi ama kurulamadı. Mevcut sürümle devam ediyorsun, sonraki açılışta yeniden denenecek.',
  stalled: 'Güncelleme arka planda inmeye devam ediyor ve bir sonraki açılışta uygulanacak.',
};

export const NOTICE_MS = 9000;

/** Turkish when the document's language (else the browser's) is Turkish; English otherwise. */
export function otaLanguage(doc: Document): 'tr' | 'en' {
  const tag = doc.documentElement.lang || doc.defaultView?.navigator.language || '';
  return tag.toLowerCase().startsWith('tr') ? 'tr' : 'en';
}

export function otaText(lang: 'tr' | 'en', key: OtaTextKey, params: { p?: number; code?: string } = {}): string {
  const text = (lang === 'tr' ? TR[key] : undefined) ?? EN[key] ?? key;
  return text.replace('{p}', String(params.p ?? '')).replace('{code}', params.code ?? '');
}

/** Which notice a failure gets, in this order of precedence. */
export function failureText(lang: 'tr' | 'en', failure: Pick<OtaFailure, 'reason' | 'step' | 'detail'>): string {
  if (failure.reason === 'storage') return otaText(lang, 'failStorage');
  if (failure.step === 'stall') return otaText(lang, 'stalled');
  if (failure.step === 'check') return otaText(lang, failure.reason === 'server' ? 'failServer' : 'failNetwork');
  if (failure.step === 'set') return otaText(lang, 'failInstall');
  if (failure.reason === 'server') return otaText(lang, 'failDamaged');
  const code = failure.detail.code;
  if (code !== undefined && /^[\w.-]{1,32}$/.test(code)) return otaText(lang, 'failDownload', { code });
  return otaText(lang, 'failDownloadPlain');
}

const FONT = "600 15px Nunito, system-ui, -apple-system, 'Segoe UI', Roboto, sans-serif";

export interface StatusLine {
  show(text: string): void;
  remove(): void;
}

export function showStatusLine(doc: Document): StatusLine {
  const line = elem('div', {
    role: 'status',
    'aria-live': 'polite',
    'data-ota-status': '',
    style: {
      position: 'fixed',
      left: '16px',
      right: '16px',
      bottom: 'max(24px, calc(env(safe-area-inset-bottom) + 24px))',
      'z-index': 100,
      'text-align': 'center',
      color: '#e7eefc',
      font: FONT,
      'text-shadow': '0 1px 3px rgba(0, 0, 0, 0.6)',
      'pointer-events': 'none',
    },
  });
  doc.body.append(line);
  return {
    show: (text) => void (line.textContent = text),
    remove: () => line.remove(),
  };
}

/** The dialog of a build that must be updated from the store; settles when Retry is pressed. */
export function showBlockedDialog(doc: Document, platform: NativePlatform, storePage: string): Promise<void> {
  const lang = otaLanguage(doc);
  return new Promise((resolve) => {
    const title = elem('h2', { id: 'ota-blocked-title', style: { margin: '0 0 12px', 'font-size': '22px' } }, otaText(lang, 'blockedTitle'));
    const text = elem('p', { id: 'ota-blocked-text', style: { margin: '0 0 20px', 'line-height': 1.45 } }, otaText(lang, 'blockedText'));
    const store = elem(
      'a',
      {
        href: storePage,
        target: '_blank',
        rel: 'noopener',
        'data-testid': 'ota-store',
        style: {
          display: 'block',
          padding: '14px 18px',
          'border-radius': '14px',
          background: '#f5c242',
          color: '#2a1a00',
          'font-weight': 800,
          'text-decoration': 'none',
          'margin-bottom': '10px',
        },
      },
      otaText(lang, platform === 'ios' ? 'appStore' : 'playStore'),
    );
    const retry = elem(
      'button',
      {
        type: 'button',
        'data-testid': 'ota-retry',
        style: {
          width: '100%',
          padding: '12px 18px',
          'border-radius': '14px',
          border: '2px solid #e7eefc',
          background: 'transparent',
          color: '#e7eefc',
          font: 'inherit',
          'font-weight': 700,
          cursor: 'pointer',
        },
        onclick: () => {
          veil.remove();
          resolve();
        },
      },
      otaText(lang, 'retry'),
    );
    const card = elem(
      'div',
      {
        style: {
          'max-width': '380px',
          width: 'calc(100% - 32px)',
          'box-sizing': 'border-box',
          padding: '24px',
          'border-radius': '20px',
          background: '#1c2a52',
          color: '#f3f6ff',
          'text-align': 'center',
          font: "400 16px Nunito, system-ui, -apple-system, 'Segoe UI', Roboto, sans-serif",
        },
      },
      title,
      text,
      store,
      retry,
    );
    const veil = elem(
      'div',
      {
        role: 'alertdialog',
        'aria-modal': 'true',
        'aria-labelledby': title.id,
        'aria-describedby': text.id,
        'data-ota-blocked': '',
        style: {
          position: 'fixed',
          inset: '0',
          'z-index': 2147483647,
          display: 'flex',
          'align-items': 'center',
          'justify-content': 'center',
          background: 'rgba(10, 18, 44, 0.82)',
        },
      },
      card,
    );
    doc.body.append(veil);
    retry.focus();
  });
}

/** A banner at the top that goes away by itself after a while or when closed. */
export function showFailureNotice(doc: Document, text: string, visibleMs = NOTICE_MS): void {
  const lang = otaLanguage(doc);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const close = () => {
    clearTimeout(timer);
    notice.remove();
  };
  const notice = elem(
    'div',
    {
      role: 'status',
      'data-ota-notice': '',
      style: {
        position: 'fixed',
        top: 'max(12px, env(safe-area-inset-top))',
        left: '50%',
        transform: 'translateX(-50%)',
        width: 'max-content',
        'max-width': 'calc(100% - 24px)',
        'box-sizing': 'border-box',
        display: 'flex',
        'align-items': 'center',
        gap: '8px',
        padding: '8px 8px 8px 18px',
        'border-radius': '22px',
        background: 'rgba(13, 23, 54, 0.94)',
        color: '#f3ead2',
        font: FONT,
        'z-index': 2147483646,
      },
    },
    elem('span', null, text),
    elem(
      'button',
      {
        type: 'button',
        'aria-label': otaText(lang, 'close'),
        'data-testid': 'ota-notice-close',
        style: {
          width: '44px',
          height: '44px',
          'flex-shrink': 0,
          'border-radius': '50%',
          border: '0',
          background: 'rgba(255, 255, 255, 0.12)',
          color: 'inherit',
          'font-size': '22px',
          cursor: 'pointer',
        },
        onclick: close,
      },
      '×',
    ),
  );
  doc.body.append(notice);
  timer = setTimeout(close, visibleMs);
}
