// One clip of the feed: the video (or its poster), the author, like, share and more on the side
// rail, and the caption with the game to play.
import './social.css';
import type { ClipView } from '../../contract';
import { currentLanguage, t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { art } from '../../ui/art';
import { heroFace, userHref } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { compactNumber } from '../../ui/format';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { showToast } from '../../ui/sheet';
import { shareLink } from '../../ui/share';
import { safeImageUrl } from '../../ui/url';
import { clipShareUrl } from './links';
import { moreMenuButton } from './report';

export interface ClipCardOptions {
  /** Called once the author was blocked from this card. */
  onBlocked?: (handle: string) => void;
}

type CardContext = Pick<ScreenContext, 'api' | 'openGame' | 'disposables'>;

function background(clip: ClipView): HTMLElement {
  const poster = safeImageUrl(clip.posterUrl);
  if (clip.mediaUrl && /^https?:/i.test(clip.mediaUrl)) {
    const video = elem('video', {
      class: 'clip-media',
      src: clip.mediaUrl,
      muted: true,
      loop: true,
      playsinline: true,
      preload: 'none',
      poster: poster ?? undefined,
      'aria-hidden': 'true',
    });
    // The attribute sets only the default; autoplay needs the property itself.
    video.muted = true;
    return video;
  }
  if (poster) return lazyImg(poster, '', 'clip-media', 'high');
  return elem('div', { class: 'clip-media clip-blank' });
}

/** A button that flips a remote state at once, asks the server, and rolls back on failure. */
function remoteToggle(button: HTMLButtonElement, send: () => Promise<void>, flip: () => void, unflip: () => void): void {
  let pending = false;
  button.addEventListener('click', async (event) => {
    event.stopPropagation();
    // A press while the last request is out is ignored, so a late failure cannot undo it.
    if (pending) return;
    pending = true;
    flip();
    try {
      await send();
    } catch {
      unflip();
      showToast(t('common.error'));
    } finally {
      pending = false;
    }
  });
}

function likeButton(ctx: CardContext, clip: ClipView): HTMLButtonElement {
  let liked = clip.liked;
  let likes = clip.likes;
  const count = elem('span', { class: 'n' });
  // Named by its content ("Like 21"), so the spoken name holds the count that shows.
  const button = elem(
    'button',
    { class: 'rail-btn like', type: 'button', 'data-testid': 'clip-like' },
    elem('img', { src: art.like, alt: '' }),
    liveText(elem('span', { class: 'sr-only' }), 'discover.like'),
    count,
  );
  const draw = () => {
    button.setAttribute('aria-pressed', String(liked));
    count.textContent = compactNumber(likes, currentLanguage());
  };
  draw();
  let before = { liked, likes };
  remoteToggle(
    button,
    async () => {
      const answer = await ctx.api.likeClip(clip.id, liked);
      liked = answer.liked;
      likes = answer.likes;
      draw();
    },
    () => {
      before = { liked, likes };
      liked = !liked;
      likes = Math.max(0, likes + (liked ? 1 : -1));
      draw();
    },
    () => {
      ({ liked, likes } = before);
      draw();
    },
  );
  return button;
}

function followButton(ctx: CardContext, handle: string): HTMLButtonElement {
  // The feed does not say whom the player follows; the button starts at "Follow".
  let on = false;
  const off = liveText(elem('span'), 'discover.follow');
  const following = liveText(elem('span', { hidden: true }), 'discover.following');
  const button = elem('button', { class: 'chip clip-follow', type: 'button', 'data-testid': 'clip-follow' }, off, following);
  const flip = () => {
    on = !on;
    button.classList.toggle('on', on);
    off.hidden = on;
    following.hidden = !on;
  };
  remoteToggle(button, async () => void (await ctx.api.follow(handle, on)), flip, flip);
  return button;
}

function shareButton(clip: ClipView): HTMLButtonElement {
  const button = liveAttr(
    elem('button', { class: 'rail-btn', type: 'button', 'data-testid': 'clip-share' }, elem('img', { src: art.share, alt: '' })),
    'aria-label',
    'discover.share',
  );
  button.addEventListener('click', async (event) => {
    event.stopPropagation();
    const outcome = await shareLink(clipShareUrl(clip.id), clip.title || clip.game.title);
    if (outcome === 'copied') showToast(t('common.copied'));
  });
  return button;
}

function gameLink(clip: ClipView): HTMLAnchorElement {
  const { game } = clip;
  const iconUrl = safeImageUrl(game.iconUrl);
  return elem(
    'a',
    { class: 'clip-game', href: routeHref({ name: 'play', slug: game.slug, source: 'clip' }), 'data-testid': 'clip-game' },
    iconUrl ? lazyImg(iconUrl, '', 'gi') : null,
    elem('span', { class: 'gt' }, game.title),
    game.verified ? liveAttr(elem('span', { class: 'verified', role: 'img' }, icon('verified')), 'aria-label', 'discover.verifiedShort') : icon('chevron_right'),
  );
}

export function clipCard(ctx: CardContext, clip: ClipView, { onBlocked }: ClipCardOptions = {}): HTMLElement {
  const { user } = clip;
  const profile = userHref(user.handle);
  const author = elem(
    'a',
    { class: 'clip-author', href: profile, 'aria-label': user.displayName },
    heroFace(user.heroId, { size: 46, alt: '', photoUrl: user.photoUrl }),
  );
  const play = elem(
    'button',
    { class: 'qx-btn primary play-on-clip', type: 'button', 'data-testid': 'clip-play' },
    icon('play_arrow'),
    liveText(elem('span'), 'discover.playThis'),
  );
  play.addEventListener('click', () => ctx.openGame(clip.game.slug, 'clip'));
  const more = moreMenuButton(() => ({
    type: 'clip',
    id: clip.id,
    label: t('report.clipBy', { name: user.displayName }),
    handle: user.handle,
    onBlocked,
    owner: ctx.disposables,
  }));
  return elem(
    'article',
    { class: 'clip-card', 'data-testid': 'clip', 'data-id': clip.id, 'data-user': user.handle, 'data-game': clip.game.slug },
    background(clip),
    elem('div', { class: 'clip-shade', 'aria-hidden': 'true' }),
    elem('div', { class: 'clip-rail' }, author, likeButton(ctx, clip), shareButton(clip), more),
    elem(
      'div',
      { class: 'clip-cap' },
      elem('div', { class: 'clip-by' }, elem('a', { class: 'nm', href: profile }, user.displayName), elem('span', { class: 'sp' }), followButton(ctx, user.handle)),
      clip.title ? elem('p', { class: 'clip-title' }, clip.title) : null,
      gameLink(clip),
      play,
    ),
  );
}
