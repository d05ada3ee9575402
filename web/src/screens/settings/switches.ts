// A remote on/off switch: it flips at once and flips back when the server refuses.
import { t } from '../../i18n';
import { elem } from '../../ui/elem';
import { showToast } from '../../ui/sheet';

export function remoteSwitch(testid: string, labelledBy: string, on: boolean, send: (on: boolean) => Promise<unknown>): HTMLButtonElement {
  const button = elem('button', {
    class: 'qx-switch',
    type: 'button',
    role: 'switch',
    'aria-checked': String(on),
    'aria-labelledby': labelledBy,
    'data-testid': testid,
  });
  const show = (value: boolean) => button.setAttribute('aria-checked', String(value));
  button.addEventListener('click', async () => {
    const next = button.getAttribute('aria-checked') !== 'true';
    show(next);
    button.disabled = true;
    try {
      await send(next);
    } catch {
      show(!next);
      showToast(t('common.error'));
    } finally {
      button.disabled = false;
    }
  });
  return button;
}
