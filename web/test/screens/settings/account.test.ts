// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../../src/api/errors';
import { DisposableStore } from '../../../src/base/lifecycle';
import type { Me, NotifPrefs } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import { t } from '../../../src/i18n';
import { accountSection, categoryOn, type AccountApi } from '../../../src/screens/settings/account';
import { deletionAllowed, openDeletionSheet, type DeletionApi } from '../../../src/screens/settings/deletion';
import { photoStateText, sendPhoto } from '../../../src/screens/settings/photo';
import { clearMe, setMe } from '../../../src/ui/state';
import { deferred } from '../../support/doubles';

const byTestId = <E extends HTMLElement = HTMLElement>(id: string) => document.querySelector<E>(`[data-testid="${id}"]`);
const toasts = () => [...document.querySelectorAll('.qx-toast')].map((toast) => toast.textContent);

async function until(check: () => boolean): Promise<void> {
  for (let turn = 0; turn < 100 && !check(); turn += 1) await new Promise((resolve) => setTimeout(resolve, 0));
  expect(check()).toBe(true);
}

beforeEach(() => document.body.replaceChildren(Object.assign(document.createElement('div'), { className: 'toasts' })));
afterEach(() => {
  byTestId('delete-sheet-close')?.click();
  clearMe();
});

describe('deletion gating', () => {
  it.each([
    ['DELETE', true, true, true],
    ['  DELETE ', true, true, true],
    ['delete', true, true, false],
    ['DELETE', false, true, false],
    ['DELETED', true, true, false],
    ['DELETE', true, false, false],
  ])('typed %j, ticked %s, wallet read %s: allowed %s', (typed, ticked, walletRead, allowed) => {
    expect(deletionAllowed(typed, ticked, walletRead)).toBe(allowed);
  });
});

describe('deletion sheet', () => {
  function deletionApi(wallet: () => Promise<{ gemsPaid: number }>) {
    return {
      wallet: vi.fn(wallet),
      deleteAccount: vi.fn(async () => undefined),
      signOut: vi.fn(async () => undefined),
    } as unknown as DeletionApi & { wallet: ReturnType<typeof vi.fn>; deleteAccount: ReturnType<typeof vi.fn> };
  }
  const confirmWith = (typed: string) => {
    const box = byTestId<HTMLInputElement>('delete-ack')!;
    box.checked = true;
    box.dispatchEvent(new Event('change'));
    const field = byTestId<HTMLInputElement>('delete-type')!;
    field.value = typed;
    field.dispatchEvent(new Event('input'));
  };

  it.each([
    [1, 'You have 1 paid Gem. It will be lost and cannot be refunded.', t('delete.ackPaid')],
    [1200, 'You have 1,200 paid Gems. They will be lost and cannot be refunded.', t('delete.ackPaid')],
    [0, t('delete.noForfeit'), t('delete.ack')],
  ])('with %i paid gems warns as the wallet says, and deletes once confirmed', async (gemsPaid, warning, ack) => {
    const api = deletionApi(async () => ({ gemsPaid }));
    const onDeleted = vi.fn();
    openDeletionSheet(api, onDeleted);
    await until(() => byTestId('delete-warning')!.textContent === warning);
    expect(byTestId('delete-ack')!.parentElement!.textContent).toBe(ack);
    confirmWith('delete');
    expect(byTestId<HTMLButtonElement>('delete-go')!.disabled).toBe(true);
    confirmWith(' DELETE ');
    expect(byTestId<HTMLButtonElement>('delete-go')!.disabled).toBe(false);
    byTestId('delete-go')!.click();
    await until(() => onDeleted.mock.calls.length === 1);
    expect(api.deleteAccount).toHaveBeenCalled();
    expect(api.signOut).toHaveBeenCalled();
    expect(byTestId('delete-sheet')).toBeNull();
  });

  it('never claims there are no paid gems when the wallet cannot be read, and stays shut until it reads', async () => {
    const api = deletionApi(async () => ({ gemsPaid: 5 }));
    api.wallet.mockRejectedValueOnce(new ApiError('NETWORK', 'offline', 0));
    openDeletionSheet(api, vi.fn());
    await until(() => byTestId('delete-warning')!.querySelector('button') !== null);
    expect(byTestId('delete-warning')!.textContent).not.toContain(t('delete.noForfeit'));
    expect(byTestId('delete-ack')!.parentElement!.textContent).toBe(t('delete.ackPaid'));
    confirmWith('DELETE');
    expect(byTestId<HTMLButtonElement>('delete-go')!.disabled).toBe(true);
    byTestId('delete-warning')!.querySelector('button')!.click();
    await until(() => byTestId('delete-warning')!.textContent === 'You have 5 paid Gems. They will be lost and cannot be refunded.');
    expect(byTestId<HTMLButtonElement>('delete-go')!.disabled).toBe(false);
  });

  it('keeps the sheet and reports a refused deletion', async () => {
    const api = deletionApi(async () => ({ gemsPaid: 0 }));
    api.deleteAccount.mockRejectedValueOnce(new ApiError('INTERNAL', 'down', 500));
    const onDeleted = vi.fn();
    openDeletionSheet(api, onDeleted);
    await until(() => byTestId('delete-warning')!.textContent === t('delete.noForfeit'));
    confirmWith('DELETE');
    byTestId('delete-go')!.click();
    await until(() => byTestId('delete-warning')!.textContent!.includes(t('common.error')));
    expect(onDeleted).not.toHaveBeenCalled();
    expect(byTestId<HTMLButtonElement>('delete-go')!.disabled).toBe(false);
  });
});

describe('account section', () => {
  function accountApi(prefs: NotifPrefs) {
    return {
      updateMe: vi.fn(async (patch: Partial<Me>) => ({ ...(examples.me as Me), ...patch })),
      invite: vi.fn(),
      notifPrefs: vi.fn(async () => prefs),
      setNotifPrefs: vi.fn(async (next: NotifPrefs) => next),
      blocks: vi.fn(async () => ({ items: [], next: null })),
      block: vi.fn(),
      wallet: vi.fn(),
      deleteAccount: vi.fn(),
      signOut: vi.fn(),
    };
  }

  function mount(api: ReturnType<typeof accountApi>) {
    const owner = new DisposableStore();
    document.body.append(...accountSection(api as unknown as AccountApi, owner, vi.fn()));
    return owner;
  }

  it('shows a missing category as on and sends the whole record with one flag changed', async () => {
    const prefs: NotifPrefs = { categories: { marketing: false }, quietHours: null };
    expect(categoryOn(prefs, 'follow')).toBe(true);
    const api = accountApi(prefs);
    mount(api);
    await until(() => byTestId('notif-follow') !== null);
    expect(byTestId('notif-follow')!.getAttribute('aria-checked')).toBe('true');
    expect(byTestId('notif-marketing')!.getAttribute('aria-checked')).toBe('false');
    byTestId('notif-follow')!.click();
    await until(() => api.setNotifPrefs.mock.calls.length === 1);
    expect(api.setNotifPrefs).toHaveBeenCalledWith({ categories: { marketing: false, follow: false }, quietHours: null });
    expect(byTestId('notif-follow')!.getAttribute('aria-checked')).toBe('false');
  });

  it.each([
    ['a notification switch', 'notif-message', (api: ReturnType<typeof accountApi>) => api.setNotifPrefs],
    ['the public-profile switch', 'profile-public', (api: ReturnType<typeof accountApi>) => api.updateMe],
  ])('rolls %s back when the server refuses', async (_case, testid, operation) => {
    setMe({ ...(examples.me as Me), profilePublic: true });
    const api = accountApi({ categories: {}, quietHours: null });
    const refused = deferred<never>();
    operation(api).mockImplementationOnce(() => refused.promise);
    mount(api);
    await until(() => byTestId(testid) !== null);
    const toggle = byTestId<HTMLButtonElement>(testid)!;
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    toggle.click();
    expect(toggle.getAttribute('aria-checked')).toBe('false');
    refused.reject(new ApiError('INTERNAL', 'down', 500));
    await until(() => !toggle.disabled);
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    expect(toasts()).toContain(t('common.error'));
  });

  it('shows an inline retry where the blocked list failed, leaving the rest usable', async () => {
    const api = accountApi({ categories: {}, quietHours: null });
    api.blocks.mockRejectedValueOnce(new ApiError('NETWORK', 'offline', 0));
    mount(api);
    await until(() => byTestId('blocked')!.querySelector('button') !== null);
    await until(() => byTestId('notif-game_ready') !== null);
    byTestId('blocked')!.querySelector('button')!.click();
    await until(() => byTestId('blocked')!.textContent === t('block.none'));
  });
});

describe('photos', () => {
  it.each([
    ['in_review', 'photo.inReview'],
    ['rejected', 'photo.rejected'],
    ['approved', null],
    ['none', null],
  ] as const)('photo state %s reads %s', (state, key) => {
    expect(photoStateText(state)).toBe(key);
  });

  const photoApi = () => ({
    photoTicket: vi.fn(async () => ({ uploadId: 'p', method: 'PUT' as const, url: 'https://s.test/p', headers: {}, expiresAt: 1 })),
    upload: vi.fn(async (): Promise<string | null> => null),
    me: vi.fn(async () => examples.me as Me),
  });

  it.each([
    ['a 9 MB photo', new File([new Uint8Array(9_000_000)], 'me.png', { type: 'image/png' }), `${t('file.too_big')} ${t('photo.rules')}`],
    ['a GIF', new File(['x'], 'me.gif', { type: 'image/gif' }), `${t('file.wrong_type')} ${t('photo.rules')}`],
  ])('refuses %s before any request', async (_case, file, text) => {
    const api = photoApi();
    const onError = vi.fn();
    expect(await sendPhoto(api, file, onError)).toBe(false);
    expect(onError).toHaveBeenCalledWith(text);
    expect(api.photoTicket).not.toHaveBeenCalled();
  });

  it.each([
    ['a rule the server enforces', new ApiError('PAYLOAD_TOO_LARGE', 'big', 413), 'photo.rules'],
    ['any other failure', new ApiError('UPSTREAM', 'upload failed (500)', 500), 'photo.failed'],
  ])('reports %s', async (_case, error, key) => {
    const api = photoApi();
    api.upload.mockRejectedValueOnce(error);
    const onError = vi.fn();
    expect(await sendPhoto(api, new File(['x'], 'ME.JPG'), onError)).toBe(false);
    expect(onError).toHaveBeenCalledWith(t(key));
  });

  it('sends an upper-case JPG without a type as JPEG and refreshes the player', async () => {
    const api = photoApi();
    expect(await sendPhoto(api, new File(['face'], 'ME.JPG'), vi.fn())).toBe(true);
    expect(api.photoTicket).toHaveBeenCalledWith('image/jpeg', 4);
    expect(api.me).toHaveBeenCalled();
    expect(toasts()).toContain(t('photo.sent'));
  });
});
