// The player's own photo: pick, check, send; it shows only once the review approves it.
import type { PlatformApi } from '../../api';
import { isApiError } from '../../api/errors';
import type { Me } from '../../contract';
import { t } from '../../i18n';
import { elem } from '../../ui/elem';
import { showToast } from '../../ui/sheet';
import { setMe } from '../../ui/state';
import { checkPhoto, uploadPhoto } from '../upload';

const PHOTO_TOAST_MS = 5000;
const ruleCodes = new Set(['PAYLOAD_TOO_LARGE', 'BAD_REQUEST', 'VALIDATION']);

export function photoStateText(state: Me['avatar']['photoState']): string | null {
  if (state === 'in_review') return 'photo.inReview';
  if (state === 'rejected') return 'photo.rejected';
  return null;
}

/** Opens the system picker with a hidden input; null when the player backs out. */
function pickImage(): Promise<File | null> {
  return new Promise((resolve) => {
    const input = elem('input', {
      type: 'file',
      accept: 'image/jpeg,image/png,image/webp',
      class: 'picker-input',
      tabindex: '-1',
      'aria-hidden': 'true',
      'data-testid': 'photo-input',
    });
    const done = (file: File | null) => {
      input.remove();
      resolve(file);
    };
    input.addEventListener('change', () => done(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => done(null), { once: true });
    document.body.append(input);
    input.click();
  });
}

export type PhotoApi = Pick<PlatformApi, 'photoTicket' | 'upload' | 'me'>;

/** Sends a checked photo; answers whether one was sent. Problems go to a toast and to `onError`. */
export async function sendPhoto(api: PhotoApi, file: File, onError: (text: string) => void): Promise<boolean> {
  const fail = (text: string) => {
    showToast(text, PHOTO_TOAST_MS);
    onError(text);
    return false;
  };
  const problem = checkPhoto(file);
  if (problem) return fail(`${t(`file.${problem}`)} ${t('photo.rules')}`);
  try {
    await uploadPhoto(api, file);
    setMe(await api.me());
  } catch (error) {
    return fail(t([...ruleCodes].some((code) => isApiError(error, code)) ? 'photo.rules' : 'photo.failed'));
  }
  showToast(t('photo.sent'), PHOTO_TOAST_MS);
  return true;
}

export async function choosePhoto(api: PhotoApi, onError: (text: string) => void = () => undefined): Promise<boolean> {
  const file = await pickImage();
  return file ? sendPhoto(api, file, onError) : false;
}
