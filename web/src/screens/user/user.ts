// Another player's profile: the hero card with counts, follow, message and share, their games and
// clips, and the more menu to report or block. One's own handle goes to the hero tab instead.
import './user.css';
import { isApiError } from '../../api/errors';
import type { ClipView, Profile } from '../../contract';
import { currentLanguage, onLanguageChange, t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { heroFace } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { compactNumber } from '../../ui/format';
import { liveAttr, liveText, releaseLabels } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { shareLink } from '../../ui/share';
import { getMe } from '../../ui/state';
import { emptyState, errorState } from '../../ui/status';
import { safeImageUrl } from '../../ui/url';
import { statBlock } from '../../ui/widgets';
import { withAgeGate } from '../ageGate';
import { followersAfter, isMutual, profileShareUrl, userMoreButton } from '../social';

const heroRoute: TabRoute = { name: 'tab', id: 'hero', rest: [] };

interface Loaded {
  profile: Profile | null;
  clips: ClipView[];
}

function panel(titleKey: string, ...content: Node[]): HTMLElement {
  return elem('section', { class: 'panel' }, liveText(elem('h2', { class: 'panel-title' }), titleKey), ...content);
}

function sinceText(since: number): string {
  const date = new Intl.DateTimeFormat(currentLanguage(), { year: 'numeric', month: 'short' }).format(new Date(since));
  return t('kunye.since', { date });
}

export function userScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const handle = route.rest[0] ?? '';
  const alive = ctx.isAlive;
  let token = 0;

  const back = liveAttr(
    elem('a', { class: 'qx-btn back-btn', href: routeHref(heroRoute), 'data-testid': 'back' }, icon('arrow_back')),
    'aria-label',
    'common.back',
  );
  back.addEventListener('click', (event) => {
    // Back to wherever the player came from, when there is such a place.
    if (history.length > 1) {
      event.preventDefault();
      history.back();
    }
  });
  const title = elem('h1', { class: 'title', 'data-testid': 'user-title' }, `@${handle}`);
  const head = elem('div', { class: 'tab-head' }, back, title, elem('span', { class: 'sp' }));
  const body = elem('div', { class: 'user-body' });
  const el = elem('div', { class: 'tab-body user-screen', 'data-testid': 'tab-user', 'data-handle': handle }, head, body);

  function profileView(start: Profile, clips: ClipView[]): Node[] {
    let profile = start;
    let following = false;
    const followButton = elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'user-follow' });
    const messageButton = elem(
      'button',
      { class: 'qx-btn', type: 'button', 'data-testid': 'user-message' },
      lazyImg(art.chat, '', 'art'),
      liveText(elem('span'), 'messages.write'),
    );
    const shareButton = elem(
      'button',
      { class: 'qx-btn', type: 'button', 'data-testid': 'user-share' },
      lazyImg(art.share, '', 'art'),
      liveText(elem('span'), 'social.share'),
    );
    const note = elem('p', { class: 'user-note', 'data-testid': 'user-note' });
    const stats = elem('div', { class: 'user-stats' });

    function refresh(): void {
      const on = profile.isFollowing === true;
      liveText(followButton, on ? 'discover.following' : 'discover.follow');
      followButton.classList.toggle('primary', !on);
      const mutual = isMutual(profile);
      messageButton.disabled = !mutual;
      if (mutual) note.textContent = '';
      else liveText(note, 'messages.mutualOnly');
      const locale = currentLanguage();
      stats.replaceChildren(
        statBlock(compactNumber(profile.followers, locale), t('social.followers'), 'user-followers'),
        statBlock(compactNumber(profile.following, locale), t('social.following'), 'user-following'),
        statBlock(compactNumber(profile.skor, locale), t('kunye.skorShort'), 'user-skor'),
      );
    }

    followButton.addEventListener('click', async () => {
      // A second press while the first is out would count twice.
      if (following) return;
      following = true;
      const on = profile.isFollowing !== true;
      try {
        const answer = await ctx.api.follow(profile.handle, on);
        const followers = followersAfter(profile.followers, profile.isFollowing === true, answer.following);
        profile = { ...profile, isFollowing: answer.following, followsYou: answer.followsYou, followers };
        if (alive()) refresh();
      } catch {
        showToast(t('common.error'));
      } finally {
        following = false;
      }
    });
    messageButton.addEventListener('click', async () => {
      try {
        const conversation = await withAgeGate(() => ctx.api.openConversation(profile.handle));
        if (conversation && alive()) ctx.navigate({ name: 'tab', id: 'messages', rest: [conversation.id] });
      } catch (error) {
        showToast(t(isApiError(error, 'NOT_MUTUAL') ? 'messages.mutualOnly' : 'common.error'));
      }
    });
    shareButton.addEventListener('click', async () => {
      if ((await shareLink(profileShareUrl(profile.handle), profile.displayName)) === 'copied') showToast(t('common.copied'));
    });
    refresh();

    const { kunye } = profile;
    const card = elem(
      'div',
      { class: 'panel kunye', 'data-testid': 'kunye' },
      heroFace(profile.heroId, { size: 84, alt: '', photoUrl: profile.photoUrl }),
      elem('p', { class: 'kunye-name' }, elem('b', null, profile.displayName), elem('span', { class: 'muted' }, ` @${profile.handle}`)),
      kunye.title ? elem('p', { class: 'kunye-title' }, kunye.title) : liveText(elem('p', { class: 'kunye-title muted' }), 'kunye.noTitle'),
      elem('p', { class: 'kunye-since muted' }, sinceText(kunye.since)),
      kunye.badges.length
        ? elem('div', { class: 'kunye-badges' }, ...kunye.badges.map((badge) => elem('span', { class: 'chip' }, lazyImg(art.medal, '', 'art'), badge)))
        : null,
      stats,
      elem('div', { class: 'user-actions' }, followButton, messageButton, shareButton),
      note,
    );
    const games = profile.games.length
      ? panel(
          'social.games',
          elem(
            'div',
            { class: 'user-games' },
            ...profile.games.map((game) => {
              const iconUrl = safeImageUrl(game.iconUrl);
              return elem(
                'button',
                { class: 'chip', type: 'button', 'data-testid': 'user-game', onclick: () => ctx.openGame(game.slug, 'discover') },
                iconUrl ? lazyImg(iconUrl, '', 'art') : null,
                game.title,
              );
            }),
          ),
        )
      : null;
    const clipPanel = clips.length
      ? panel(
          'user.clips',
          elem(
            'div',
            { class: 'user-clips' },
            ...clips.map((clip) => {
              const poster = safeImageUrl(clip.posterUrl);
              return elem(
                'button',
                {
                  class: 'clip-tile',
                  type: 'button',
                  'data-testid': 'user-clip',
                  'aria-label': clip.title || clip.game.title,
                  onclick: () => ctx.navigate({ name: 'tab', id: 'watch', rest: [clip.id] }),
                },
                poster ? lazyImg(poster, '', 'poster') : elem('span', { class: 'poster blank' }),
                elem('span', { class: 'clip-game', 'aria-hidden': 'true' }, clip.game.title),
              );
            }),
          ),
        )
      : null;
    return [card, ...(games ? [games] : []), ...(clipPanel ? [clipPanel] : [])];
  }

  function show(loaded: Loaded): Node[] {
    head.querySelector('.more-btn')?.remove();
    const { profile, clips } = loaded;
    if (!profile) {
      title.textContent = `@${handle}`;
      return [emptyState('social.notFound')];
    }
    head.append(userMoreButton(profile.handle, () => ctx.navigate(heroRoute), ctx.disposables));
    title.textContent = profile.displayName;
    return profileView(profile, clips);
  }

  async function fetchProfile(): Promise<Loaded> {
    let profile: Profile | null;
    try {
      profile = await ctx.api.profile(handle);
    } catch (error) {
      if (!isApiError(error, 'NOT_FOUND')) throw error;
      profile = null;
    }
    const clips = profile ? await ctx.api.userClips(handle).then((page) => page.items, () => []) : [];
    return { profile, clips };
  }

  async function load(): Promise<void> {
    const mine = ++token;
    const current = () => alive() && mine === token;
    try {
      const me = await getMe().catch(() => undefined);
      if (!current()) return;
      if (me && me.handle === handle) {
        // Replacing keeps the profile address out of the history: back goes where the player was.
        location.replace(routeHref(heroRoute));
        return;
      }
      releaseLabels(body);
      await loadInto(body, current, fetchProfile, show, { owner: ctx.disposables });
    } catch (error) {
      if (current()) body.replaceChildren(errorState(() => void load(), error));
    }
  }

  ctx.disposables.add(onLanguageChange(() => void load()));
  void load();
  return { el };
}
