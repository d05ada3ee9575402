// The find-a-friend sheet: look a player up by handle and open their profile.
import '../forms.css';
import './findFriend.css';
import type { PlatformApi } from '../../api';
import { isApiError } from '../../api/errors';
import { activeApi } from '../../api/select';
import type { DisposableStore } from '../../base/lifecycle';
import { t } from '../../i18n';
import { navigate } from '../../router/router';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { openSheet } from '../../ui/sheet';

/** What a player types as a handle, as the server knows it: no spaces, no leading "@", lower case. */
export function friendHandle(input: string): string {
  return input.trim().replace(/^@/, '').toLowerCase();
}

export interface FindFriendOptions {
  api?: Pick<PlatformApi, 'profile'>;
  /** Where a found player is opened; their profile route by default. */
  open?: (handle: string) => void;
  /** Closes the sheet when released: the screen it was opened from. */
  owner?: DisposableStore;
}

const openProfile = (handle: string) => navigate({ name: 'tab', id: 'user', rest: [handle] });

export function findFriend({ api = activeApi, open = openProfile, owner }: FindFriendOptions = {}): void {
  const sheet = openSheet({ title: t('social.find'), testid: 'find-sheet', owner });
  const input = elem('input', {
    type: 'text',
    class: 'field',
    autocomplete: 'off',
    autocapitalize: 'none',
    spellcheck: 'false',
    'data-testid': 'find-input',
  });
  liveAttr(liveAttr(input, 'placeholder', 'social.handlePh'), 'aria-label', 'social.handlePh');
  const hint = elem('p', { class: 'find-hint', role: 'alert', hidden: true, 'data-testid': 'find-hint' });
  const go = liveText(elem('button', { class: 'qx-btn primary wide', type: 'submit', 'data-testid': 'find-go' }), 'social.open');
  const say = (key: string | null) => {
    hint.hidden = key === null;
    hint.textContent = key === null ? '' : t(key);
  };
  async function submit(): Promise<void> {
    const handle = friendHandle(input.value);
    if (handle === '') {
      say('social.enterHandle');
      input.focus();
      return;
    }
    go.disabled = true;
    say(null);
    try {
      // The answer names the player as the server spells the handle, which is what the route needs.
      const profile = await api.profile(handle);
      sheet.close();
      open(profile.handle);
    } catch (error) {
      say(isApiError(error, 'NOT_FOUND') ? 'social.notFound' : 'common.error');
    } finally {
      go.disabled = false;
    }
  }
  const form = elem(
    'form',
    { class: 'find-form', novalidate: true },
    input,
    hint,
    elem('div', { class: 'sheet-actions' }, go),
  );
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    void submit();
  });
  input.addEventListener('input', () => say(null));
  sheet.body.append(form);
  input.focus();
}

/** The "Find a friend" button: opens the sheet, which closes with `owner`. */
export function findFriendButton(owner: DisposableStore, { testid, primary = false }: { testid: string; primary?: boolean }): HTMLButtonElement {
  return elem(
    'button',
    { class: primary ? 'qx-btn primary' : 'qx-btn', type: 'button', 'data-testid': testid, onclick: () => findFriend({ owner }) },
    lazyImg(art.friends, '', 'art'),
    liveText(elem('span'), 'social.find'),
  );
}
