// The account part of the settings: public profile, invite, notification switches, blocked
// players and the way to delete the account. Each list loads and fails in its own place.
import type { PlatformApi } from '../../api';
import type { DisposableStore } from '../../base/lifecycle';
import type { NotifPrefs, NotificationKind } from '../../contract';
import { t } from '../../i18n';
import { userRow } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { shareLink } from '../../ui/share';
import { showToast } from '../../ui/sheet';
import { getMe, setMe } from '../../ui/state';
import { inlineError, skeletonList } from '../../ui/status';
import { openDeletionSheet } from './deletion';
import { remoteSwitch } from './switches';

export const notifCategories: readonly NotificationKind[] = ['game_ready', 'message', 'follow', 'daily_reward', 'marketing'];

/** A category the stored preferences do not name is on. */
export const categoryOn = (prefs: NotifPrefs, id: NotificationKind): boolean => prefs.categories[id] ?? true;

export const withCategory = (prefs: NotifPrefs, id: NotificationKind, on: boolean): NotifPrefs => ({
  ...prefs,
  categories: { ...prefs.categories, [id]: on },
});

export type AccountApi = Pick<
  PlatformApi,
  'updateMe' | 'invite' | 'notifPrefs' | 'setNotifPrefs' | 'blocks' | 'block' | 'wallet' | 'deleteAccount' | 'signOut'
>;

const heading = (key: string) => liveText(elem('h2', { class: 'section-title' }), key);

function settingRow(id: string, titleKey: string, noteKey: string | null, control: Node | null): HTMLElement {
  return elem(
    'div',
    { class: 'qx-item setting-row' },
    elem('div', { class: 'grow' }, liveText(elem('b', { id }), titleKey), noteKey === null ? null : liveText(elem('small', { class: 'note' }), noteKey)),
    control,
  );
}

async function fill<T>(box: HTMLElement, owner: DisposableStore, rows: number, load: () => Promise<T>, draw: (data: T) => Node[]): Promise<void> {
  box.replaceChildren(skeletonList(rows, 'row', owner));
  try {
    const data = await load();
    if (!owner.isDisposed) box.replaceChildren(...draw(data));
  } catch (error) {
    if (!owner.isDisposed) box.replaceChildren(inlineError(() => void fill(box, owner, rows, load, draw), error));
  }
}

export function accountSection(api: AccountApi, owner: DisposableStore, onDeleted: () => void): HTMLElement[] {
  const publicRow = settingRow('account-public', 'account.public', 'account.publicNote', null);
  void getMe().then((me) => {
    if (owner.isDisposed) return;
    publicRow.append(
      remoteSwitch('profile-public', 'account-public', me.profilePublic, async (on) => setMe(await api.updateMe({ profilePublic: on }))),
    );
  }, () => undefined);

  const invite = elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'invite' }, icon('person_add'));
  liveText(invite.appendChild(elem('span')), 'invite.button');
  invite.addEventListener('click', async () => {
    try {
      const { url } = await api.invite();
      if ((await shareLink(url, t('invite.title'))) === 'copied') showToast(t('common.copied'));
    } catch {
      showToast(t('common.error'));
    }
  });

  const prefsBox = elem('div', { class: 'stack', 'data-testid': 'notif-prefs' });
  const drawPrefs = (loaded: NotifPrefs): Node[] => {
    let prefs = loaded;
    return notifCategories.map((id) =>
      settingRow(
        `notif-label-${id}`,
        `notif.cat.${id}`,
        null,
        remoteSwitch(`notif-${id}`, `notif-label-${id}`, categoryOn(prefs, id), async (on) => {
          const next = withCategory(prefs, id, on);
          await api.setNotifPrefs(next);
          prefs = next;
        }),
      ),
    );
  };
  void fill(prefsBox, owner, 2, () => api.notifPrefs(), drawPrefs);

  const blockedBox = elem('div', { class: 'stack', 'data-testid': 'blocked' });
  const loadBlocked = (): void =>
    void fill(blockedBox, owner, 1, () => api.blocks(), ({ items }) =>
      items.length === 0
        ? [liveText(elem('p', { class: 'note' }), 'block.none')]
        : items.map((user) => {
            const undo = liveText(elem('button', { class: 'qx-btn', type: 'button', 'data-testid': `unblock-${user.handle}` }), 'block.undo');
            undo.addEventListener('click', async () => {
              try {
                await api.block(user.handle, false);
                showToast(t('block.unblocked', { name: user.handle }));
              } catch {
                showToast(t('common.error'));
              }
              loadBlocked();
            });
            return userRow(user, { trailing: undo, href: null });
          }),
    );
  loadBlocked();

  const remove = elem('button', { class: 'qx-btn danger-btn wide', type: 'button', 'data-testid': 'delete-account' }, icon('delete'));
  liveText(remove.appendChild(elem('span')), 'delete.open');
  remove.addEventListener('click', () => openDeletionSheet(api, onDeleted, owner));

  return [
    heading('settings.account'),
    publicRow,
    settingRow('invite-title', 'invite.title', 'invite.note', invite),
    heading('settings.notifications'),
    prefsBox,
    heading('settings.blocked'),
    blockedBox,
    remove,
  ];
}
