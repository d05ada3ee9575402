// The account deletion sheet. It names what is lost only from what the wallet said: when the
// wallet cannot be read it says so, offers a retry, and cannot be confirmed until it has read.
import type { PlatformApi } from '../../api';
import { t } from '../../i18n';
import { elem, icon } from '../../ui/elem';
import { liveCount, liveText } from '../../ui/labels';
import { openSheet } from '../../ui/sheet';
import { clearMe } from '../../ui/state';
import { inlineError } from '../../ui/status';
import type { DisposableStore } from '../../base/lifecycle';

export const DELETE_WORD = 'DELETE';

export const deletionAllowed = (typed: string, acknowledged: boolean, walletRead: boolean): boolean =>
  walletRead && acknowledged && typed.trim() === DELETE_WORD;

export type DeletionApi = Pick<PlatformApi, 'wallet' | 'deleteAccount' | 'signOut'>;

export function openDeletionSheet(api: DeletionApi, onDeleted: () => void, owner?: DisposableStore): void {
  const sheet = openSheet({ title: t('delete.title'), testid: 'delete-sheet', owner });
  const warning = elem('div', { class: 'delete-warning', 'data-testid': 'delete-warning' });
  const ack = elem('input', { type: 'checkbox', id: 'delete-ack', 'data-testid': 'delete-ack' });
  const ackText = elem('span');
  const typed = elem('input', { type: 'text', class: 'field', id: 'delete-type', placeholder: DELETE_WORD, autocomplete: 'off', 'data-testid': 'delete-type' });
  const go = elem('button', { class: 'qx-btn danger-btn wide', type: 'button', disabled: true, 'data-testid': 'delete-go' }, icon('delete_forever'));
  liveText(go.appendChild(elem('span')), 'delete.go');
  let walletRead = false;
  let working = false;
  const evaluate = () => (go.disabled = working || !deletionAllowed(typed.value, ack.checked, walletRead));

  async function readWallet(): Promise<void> {
    warning.replaceChildren(liveText(elem('p', { class: 'note' }), 'common.loading'));
    try {
      const { gemsPaid } = await api.wallet();
      walletRead = true;
      warning.replaceChildren(gemsPaid > 0 ? liveCount(elem('p'), 'delete.forfeit', gemsPaid) : liveText(elem('p'), 'delete.noForfeit'));
      ackText.textContent = t(gemsPaid > 0 ? 'delete.ackPaid' : 'delete.ack');
    } catch (error) {
      warning.replaceChildren(inlineError(() => void readWallet(), error));
      ackText.textContent = t('delete.ackPaid');
    }
    evaluate();
  }

  go.addEventListener('click', async () => {
    working = true;
    evaluate();
    try {
      await api.deleteAccount();
      await api.signOut();
      clearMe();
      sheet.close();
      onDeleted();
    } catch {
      warning.append(liveText(elem('p', { class: 'delete-failed', role: 'alert' }), 'common.error'));
    } finally {
      working = false;
      evaluate();
    }
  });
  ack.addEventListener('change', evaluate);
  typed.addEventListener('input', evaluate);
  sheet.body.append(
    liveText(elem('p', { class: 'sheet-text' }), 'delete.text'),
    warning,
    elem('label', { class: 'delete-ack', for: 'delete-ack' }, ack, ackText),
    liveText(elem('label', { class: 'field-label', for: 'delete-type' }), 'delete.type'),
    typed,
    elem('div', { class: 'sheet-actions' }, go),
  );
  void readWallet();
}
