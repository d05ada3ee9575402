// The clip feed: full-height cards that snap one by one, the visible one playing, more pages
// fetched as the player nears the end.
import { listen } from '../../base/dom';
import { toDisposable } from '../../base/lifecycle';
import type { ClipView } from '../../contract';
import type { ScreenContext } from '../../router/registry';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { emptyState, errorState, loadingIndicator } from '../../ui/status';
import { clipCard } from '../social/clipCard';
import { pagedList } from '../social/paged';

/** Pages fetched in a row when they bring nothing new but say more follow. */
const PAGES_PER_LOAD = 4;
const PLAY_RATIO = 0.7;

export function feedView(ctx: ScreenContext, alive: () => boolean): HTMLElement[] {
  let following = false;
  const list = pagedList<ClipView>((cursor) => ctx.api.feed({ cursor, following }));
  const feed = elem('div', { class: 'feed', 'data-testid': 'feed' });
  const shown = new Set<string>();
  let loader: HTMLElement | null = null;
  let token = 0;
  let busy = false;

  const observer =
    typeof IntersectionObserver === 'function'
      ? new IntersectionObserver(
          (entries) => {
            for (const entry of entries) {
              const video = entry.target.querySelector('video');
              if (!video) continue;
              if (entry.intersectionRatio >= PLAY_RATIO) video.play().catch(() => {});
              else video.pause();
            }
          },
          { root: feed, threshold: PLAY_RATIO },
        )
      : null;
  ctx.disposables.add(toDisposable(() => observer?.disconnect()));

  function showLoading(): void {
    loader = loadingIndicator(ctx.disposables);
    feed.replaceChildren(loader);
  }

  function showEmpty(): void {
    loader = null;
    feed.replaceChildren(emptyState(following ? 'discover.emptyFollowing' : 'discover.emptyFeed'));
  }

  function onBlocked(handle: string): void {
    list.retain((clip) => clip.user.handle !== handle);
    for (const card of feed.querySelectorAll<HTMLElement>(`[data-user="${CSS.escape(handle)}"]`)) {
      observer?.unobserve(card);
      card.remove();
    }
    if (list.items.length === 0) showEmpty();
  }

  function render(): void {
    if (list.items.length === 0) {
      if (list.error) {
        loader = null;
        feed.replaceChildren(
          errorState(() => {
            showLoading();
            void load();
          }, list.error),
        );
      } else {
        showEmpty();
      }
      return;
    }
    loader?.remove();
    loader = null;
    for (const clip of list.items) {
      if (shown.has(clip.id)) continue;
      shown.add(clip.id);
      const card = clipCard(ctx, clip, { onBlocked });
      feed.append(card);
      observer?.observe(card);
    }
  }

  async function load(): Promise<void> {
    if (busy || list.done) return;
    busy = true;
    const mine = token;
    try {
      // An empty page that still has a next one does not end the feed: a few more are tried.
      for (let page = 0; page < PAGES_PER_LOAD; page += 1) {
        if ((await list.more()) || list.error || list.done || mine !== token) break;
      }
    } finally {
      if (mine === token) busy = false;
    }
    if (alive() && mine === token) render();
  }

  const chip = elem(
    'button',
    { class: 'chip dc-filter', type: 'button', 'data-testid': 'dc-following', 'aria-pressed': 'false' },
    icon('group'),
    liveText(elem('span'), 'discover.followingOnly'),
  );
  chip.addEventListener('click', () => {
    following = !following;
    chip.classList.toggle('on', following);
    chip.setAttribute('aria-pressed', String(following));
    token += 1;
    busy = false;
    list.reset();
    shown.clear();
    observer?.disconnect();
    showLoading();
    void load();
  });

  ctx.disposables.add(
    listen(
      feed,
      'scroll',
      () => {
        if (feed.scrollTop + 2 * feed.clientHeight > feed.scrollHeight) void load();
      },
      { passive: true },
    ),
  );
  showLoading();
  void load();
  return [chip, feed];
}
