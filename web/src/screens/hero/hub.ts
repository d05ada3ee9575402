// The hub of the hero tab: who the player is, the hero card, the social numbers and the way to
// messages. Each load but the player's own record may fail on its own; the hub shows the rest.
import type { ConversationView, GameCard, Me, NotificationItem } from '../../contract';
import { currentLanguage, onLanguageChange, t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref, type TabId } from '../../router/route';
import { art } from '../../ui/art';
import { heroSquare } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { compactNumber } from '../../ui/format';
import { countBadge, hxIconButton, liveHxHeader } from '../../ui/hx';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { shareLink } from '../../ui/share';
import { getMe } from '../../ui/state';
import { inlineError } from '../../ui/status';
import { choosePhoto, photoStateText } from '../settings/photo';
import { findFriendButton } from '../social/findFriend';
import { profileShareUrl } from '../social/links';
import { heroCardPanel } from './card';
import { openCardEditor } from './editor';
import { heroName } from './names';
import { hubSummary, thirdCount, wornTop, type HubProfile, type HubSummary } from './rules';

interface Failure {
  error: unknown;
}

interface HubData {
  me: Me;
  /** Null when the profile could not be read. */
  profile: HubProfile | null;
  profileFailure: Failure | null;
  conversations: ConversationView[];
  conversationsFailure: Failure | null;
  games: GameCard[];
  notifications: NotificationItem[];
}

const tabHref = (id: TabId, rest: string[] = []) => routeHref({ name: 'tab', id, rest });

async function loadHub(ctx: ScreenContext): Promise<HubData> {
  const me = await getMe(true);
  const [profile, conversations, games, notifications] = await Promise.allSettled([
    ctx.api.profile(me.handle),
    ctx.api.conversations(),
    ctx.api.games(),
    ctx.api.notifications(),
  ]);
  const value = <T>(outcome: PromiseSettledResult<T>): T | null => {
    if (outcome.status === 'fulfilled') return outcome.value;
    console.error('[screen] load failed', outcome.reason);
    return null;
  };
  const failure = (outcome: PromiseSettledResult<unknown>): Failure | null =>
    outcome.status === 'rejected' ? { error: outcome.reason } : null;
  return {
    me,
    profile: value(profile),
    profileFailure: failure(profile),
    conversations: value(conversations) ?? [],
    conversationsFailure: failure(conversations),
    games: value(games) ?? [],
    notifications: value(notifications) ?? [],
  };
}

function hubHeader(unseen: boolean): HTMLElement {
  const make = elem('a', { class: 'chip hero-make', href: tabHref('make'), 'data-testid': 'to-make' }, lazyImg(art.create, '', 'art'));
  // Narrow windows show the icon alone; the link keeps its name.
  make.append(liveText(elem('span'), 'top.make'));
  liveAttr(make, 'aria-label', 'top.make');
  return liveHxHeader('tab.hero.title', {
    fade: true,
    actions: [
      make,
      hxIconButton(tabHref('notifications'), t('notif.title'), 'to-notifications', lazyImg(art.bell, '', 'art'), unseen),
      hxIconButton(tabHref('settings'), t('tab.settings'), 'to-settings', lazyImg(art.settings, '', 'art')),
    ],
  });
}

function identityPanel(ctx: ScreenContext, { me, profile }: HubData, reload: () => void): HTMLElement {
  const { avatar } = me;
  const photoUrl = avatar.photoState === 'approved' ? avatar.photoUrl : undefined;
  const line = [t('hero.heroName', { name: heroName(me.heroId) })];
  if (profile?.level !== undefined) line.push(t('hero.level', { n: profile.level }));
  const photoKey = photoStateText(avatar.photoState);
  const alert = elem('p', { class: 'hero-alert', role: 'alert', hidden: true, 'data-testid': 'photo-error' });
  const upload = elem('button', { class: 'chip', type: 'button', 'data-testid': 'photo-upload' }, icon('photo_camera'));
  upload.append(liveText(elem('span'), 'hero.photo'));
  upload.addEventListener('click', async () => {
    alert.hidden = true;
    const sent = await choosePhoto(ctx.api, (text) => {
      alert.textContent = text;
      alert.hidden = false;
    });
    if (sent) reload();
  });
  const change = elem('a', { class: 'chip', href: tabHref('hero', ['pick']), 'data-testid': 'hero-change' }, icon('face'));
  change.append(liveText(elem('span'), 'hero.change'));
  return elem(
    'section',
    { class: 'panel hero-id', 'data-testid': 'hero-id' },
    elem(
      'div',
      { class: 'hero-frame' },
      lazyImg(art.crown, '', 'hero-crown'),
      heroSquare(me.heroId, { alt: heroName(me.heroId), photoUrl, topId: wornTop(avatar) }),
    ),
    elem(
      'div',
      { class: 'hero-who' },
      elem('h2', { class: 'hero-name' }, me.displayName, elem('span', { class: 'note' }, ` #${me.handle}`)),
      elem('p', { class: 'note', 'data-testid': 'hero-line' }, line.join(' · ')),
      photoKey ? elem('p', { class: 'note', 'data-testid': 'photo-state' }, t(photoKey)) : null,
      alert,
      elem('div', { class: 'hero-chips' }, change, upload),
    ),
  );
}

function socialPanel(ctx: ScreenContext, { me, profile, profileFailure }: HubData, reload: () => void): HTMLElement {
  const clip = elem('a', { class: 'hero-link', href: tabHref('clip'), 'data-testid': 'clip-link' }, `+ ${t('clip.upload')}`);
  const head = elem('div', { class: 'hero-panel-head' }, liveText(elem('h2', { class: 'hero-panel-title' }), 'social.title'), clip);
  if (!profile) return elem('section', { class: 'panel hero-social' }, head, inlineError(reload, profileFailure?.error));
  const locale = currentLanguage();
  const number = (n: number, key: string, href: string | null, testid: string) =>
    elem(
      href ? 'a' : 'div',
      { class: 'hero-num', href, 'data-testid': testid },
      elem('b', null, compactNumber(n, locale)),
      liveText(elem('small'), key),
    );
  const third = thirdCount(profile);
  const share = elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'share-profile' }, icon('share'));
  share.append(liveText(elem('span'), 'social.share'));
  share.addEventListener('click', async () => {
    if ((await shareLink(profileShareUrl(me.handle), me.displayName)) === 'copied') showToast(t('common.copied'));
  });
  const find = findFriendButton(ctx.disposables, { testid: 'find-friend' });
  return elem(
    'section',
    { class: 'panel hero-social' },
    head,
    elem(
      'div',
      { class: 'hero-nums' },
      number(profile.followers, 'social.followers', tabHref('hero', ['followers']), 'to-followers'),
      number(profile.following, 'social.following', tabHref('hero', ['following']), 'to-following'),
      number(third.n, third.key, null, 'third-count'),
    ),
    elem('div', { class: 'hero-actions' }, share, find),
  );
}

function messagesShortcut({ unread, last }: HubSummary): HTMLElement {
  return elem(
    'a',
    { class: 'qx-item hero-msgs', href: tabHref('messages'), 'data-testid': 'to-messages' },
    lazyImg(art.chat, '', 'art'),
    elem(
      'div',
      { class: 'grow' },
      liveText(elem('b'), 'messages.title'),
      last
        ? elem('small', { 'data-testid': 'last-message' }, `${last.with.displayName}: ${last.lastText ?? ''}`)
        : liveText(elem('small', { 'data-testid': 'last-message' }), 'messages.hint'),
    ),
    unread > 0 ? countBadge(unread, 'unread') : null,
  );
}

export function hubView(ctx: ScreenContext, isAlive: () => boolean): HTMLElement {
  const body = elem('div', { class: 'hero-body' });
  const root = elem('div', { class: 'tab-body hero-screen', 'data-testid': 'tab-hero', 'data-hero-view': 'hub' }, hubHeader(false), body);
  // Kept across reloads of the hub, so a save or a photo does not fold the card away.
  let cardOpen = false;
  let token = 0;

  function reload(): void {
    // A photo or a save that finishes after the player left loads nothing.
    if (!isAlive()) return;
    const mine = ++token;
    void loadInto(body, () => isAlive() && mine === token, () => loadHub(ctx), draw, { owner: ctx.disposables });
  }

  function draw(data: HubData): Node[] {
    const summary = hubSummary(data.conversations, data.notifications);
    root.querySelector('.hx-top')?.replaceWith(hubHeader(summary.unseen));
    const card = heroCardPanel({
      me: data.me,
      profile: data.profile,
      games: data.games,
      open: cardOpen,
      onToggle: (open) => (cardOpen = open),
      onEdit: () => openCardEditor({ api: ctx.api, me: data.me, games: data.games, owner: ctx.disposables, onSaved: reload }),
    });
    return [
      identityPanel(ctx, data, reload),
      card,
      socialPanel(ctx, data, reload),
      messagesShortcut(summary),
      data.conversationsFailure ? inlineError(reload, data.conversationsFailure.error) : null,
    ].filter((node): node is HTMLElement => node !== null);
  }

  reload();
  ctx.disposables.add(onLanguageChange(reload));
  return root;
}
