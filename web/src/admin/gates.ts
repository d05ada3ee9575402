// The screens before the console: sign-in, no access, a failed start, the authenticator step and
// its first-time set-up. Each is drawn into `main.adm-gate` and calls `restart` when it is through.
import { elem } from '../ui/elem';
import { isAdminApiError, type AdminClient, type AdminApiError } from './client';
import { enrolledFrom } from './start';
import { adminErrorText, button, field, input } from './widgets';

export interface GateHost {
  client: AdminClient;
  /** Replaces everything but the toasts with a gate of this title and content. */
  show(title: string, ...content: HTMLElement[]): void;
  restart(): void;
}

const note = (text: string): HTMLElement => elem('p', { class: 'adm-note' }, text);
const errorLine = (text = ''): HTMLElement => elem('p', { class: 'adm-error', role: 'alert' }, text);
// Tokens are secrets: masked, and never offered back by the browser's form filler.
const secretField = (attrs: Record<string, string>): HTMLInputElement =>
  input({ type: 'password', autocomplete: 'off', spellcheck: 'false', ...attrs });

export function signInGate(host: GateHost, error?: string): void {
  const access = secretField({ 'data-testid': 'token' });
  const refresh = secretField({ placeholder: 'Refresh token (isteğe bağlı)', 'data-testid': 'refresh' });
  const device = input({ placeholder: 'Cihaz kimliği (refresh için)', autocomplete: 'off', 'data-testid': 'device' });
  const submit = (): void => {
    const accessToken = access.value.trim();
    if (!accessToken) {
      access.focus();
      return;
    }
    const refreshToken = refresh.value.trim();
    const deviceId = device.value.trim();
    host.client.store.write(refreshToken && deviceId ? { accessToken, refreshToken, deviceId } : { accessToken });
    host.restart();
  };
  const form = elem(
    'form',
    { class: 'adm-form', onsubmit: (event: Event) => (event.preventDefault(), submit()) },
    note('FYX hesabınla giriş yap. Oyuncu uygulamasında açık bir oturum varsa otomatik kullanılır.'),
    error ? errorLine(error) : null,
    field('Access token', access),
    field('Refresh token', refresh),
    field('Cihaz kimliği', device),
    elem('button', { type: 'submit', class: 'adm-btn primary', 'data-testid': 'signin' }, 'Giriş'),
  );
  host.show('FYX Admin', form);
  access.focus();
}

export function noAccessGate(host: GateHost): void {
  host.show(
    'Yetkin yok',
    note('Bu hesap bir yönetici hesabı değil.'),
    button('Başka hesap', {
      tone: 'primary',
      testid: 'other-account',
      onclick: () => {
        host.client.store.write(null);
        signInGate(host);
      },
    }),
  );
}

/** The service could not be asked; the session stays and the same start can be tried again. */
export function failedGate(host: GateHost, error: string): void {
  host.show(
    'FYX Admin',
    errorLine(error),
    button('Tekrar dene', { tone: 'primary', icon: 'refresh', testid: 'retry', onclick: () => host.restart() }),
    button('Başka hesap', {
      tone: 'ghost',
      testid: 'other-account',
      onclick: () => {
        host.client.store.write(null);
        signInGate(host);
      },
    }),
  );
}

const codeInput = (placeholder: string, testid: string): HTMLInputElement =>
  input({ placeholder, inputmode: 'numeric', autocomplete: 'one-time-code', maxlength: 6, 'data-testid': testid });

export function totpGate(host: GateHost, enrolled: boolean | undefined, error?: string): void {
  const code = codeInput('6 haneli kod', 'totp-code');
  const errorEl = errorLine(error);
  const verify = button('Doğrula', { tone: 'primary', testid: 'totp-verify' });
  const submit = async (): Promise<void> => {
    verify.disabled = true;
    try {
      await host.client.post('/admin/totp/verify', { code: code.value.trim() });
      host.restart();
    } catch (failure) {
      if (isAdminApiError(failure, 'TOTP_REQUIRED')) {
        totpGate(host, enrolledFrom(failure) ?? enrolled, adminErrorText(failure));
        return;
      }
      verify.disabled = false;
      errorEl.textContent = adminErrorText(failure);
    }
  };
  verify.addEventListener('click', () => void submit());
  code.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') void submit();
  });
  const enrol =
    enrolled === false
      ? button("Authenticator'ı ilk kez kur", { testid: 'totp-enrol', onclick: () => void enrolGate(host) })
      : elem(
          'a',
          { href: '#', class: 'adm-link', 'data-testid': 'totp-enrol', onclick: (event: Event) => (event.preventDefault(), void enrolGate(host)) },
          'Authenticator kurulu değil mi? Kur',
        );
  host.show('İki adımlı doğrulama', note('Authenticator uygulamandaki 6 haneli kodu gir.'), field('Kod', code), errorEl, verify, enrol);
  code.focus();
}

/** The key in groups of four, easier to copy by hand. */
export const groupSecret = (secret: string): string => secret.replace(/\s+/g, '').replace(/(.{4})(?=.)/g, '$1 ');

export async function enrolGate(host: GateHost): Promise<void> {
  let answer: { secret?: unknown; otpauthUri?: unknown };
  try {
    answer = await host.client.post('/admin/totp/enrol', {});
  } catch (failure) {
    if (isAdminApiError(failure, 'TOTP_REQUIRED')) totpGate(host, true);
    else signInGate(host, adminErrorText(failure));
    return;
  }
  const secret = typeof answer?.secret === 'string' ? answer.secret : '';
  const uri = typeof answer?.otpauthUri === 'string' && answer.otpauthUri.startsWith('otpauth:') ? answer.otpauthUri : null;
  const code = codeInput('Uygulamanın gösterdiği 6 haneli kod', 'enrol-code');
  const errorEl = errorLine();
  const confirm = button('Kurulumu onayla', { tone: 'primary', testid: 'enrol-confirm' });
  confirm.addEventListener('click', () => {
    confirm.disabled = true;
    host.client.post('/admin/totp/enrol/confirm', { code: code.value.trim() }).then(
      () => host.restart(),
      (failure: AdminApiError | Error) => {
        confirm.disabled = false;
        errorEl.textContent = adminErrorText(failure);
      },
    );
  });
  host.show(
    'Authenticator kurulumu',
    note('Authenticator uygulamasında yeni bir hesap ekle, “anahtar gir” seç ve bu anahtarı yaz. Anahtar bir daha gösterilmez.'),
    elem('p', { class: 'adm-secret', 'data-testid': 'enrol-secret' }, groupSecret(secret)),
    uri ? elem('a', { href: uri, class: 'adm-link' }, 'Uygulamada aç (otpauth)') : elem('span'),
    field('Kod', code),
    errorEl,
    confirm,
  );
  code.focus();
}
