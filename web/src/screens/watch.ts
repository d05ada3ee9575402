// The watch tab: one clip opened from a link.
import './discover/discover.css';
import { isApiError } from '../api/errors';
import type { ClipView } from '../contract';
import type { Screen, ScreenContext } from '../router/registry';
import { routeHref, type Route, type TabRoute } from '../router/route';
import { backLink } from '../ui/widgets';
import { elem } from '../ui/elem';
import { emptyState, errorState, loadingIndicator } from '../ui/status';
import { clipCard } from './social/clipCard';

export function watchScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const id = route.rest[0] ?? '';
  const alive = ctx.isAlive;
  const discover: Route = { name: 'tab', id: 'discover', rest: [] };
  const feed = elem('div', { class: 'feed', 'data-testid': 'watch-feed' });
  const el = elem('div', { class: 'dc watch', 'data-testid': 'tab-watch', 'data-id': id }, feed, backLink(routeHref(discover), 'back-btn watch-back'));

  function show(clip: ClipView): void {
    const card = clipCard(ctx, clip, { onBlocked: () => ctx.navigate(discover) });
    feed.replaceChildren(card);
    card.querySelector('video')?.play().catch(() => {});
  }

  async function load(): Promise<void> {
    if (!id) {
      feed.replaceChildren(emptyState('clip.gone'));
      return;
    }
    feed.replaceChildren(loadingIndicator(ctx.disposables));
    try {
      const clip = await ctx.api.clip(id);
      if (alive()) show(clip);
    } catch (error) {
      if (!alive()) return;
      if (isApiError(error, 'NOT_FOUND')) feed.replaceChildren(emptyState('clip.gone'));
      else feed.replaceChildren(errorState(() => void load(), error));
    }
  }

  void load();
  return { el };
}
