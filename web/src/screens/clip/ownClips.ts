// The player's own clips with their review state. While a clip is still being sent or processed
// the list looks again every few seconds, but never for long: a clip stuck "uploading" (its
// upload failed without clean-up) must not keep the screen polling for as long as it is open.
import type { PlatformApi } from '../../api';
import { systemClock, timeout, type Clock } from '../../base/clock';
import type { Disposable, DisposableStore } from '../../base/lifecycle';
import type { ClipView } from '../../contract';
import { routeHref } from '../../router/route';
import { elem, icon } from '../../ui/elem';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { safeImageUrl } from '../../ui/url';
import { getMe } from '../../ui/state';

export const CLIP_REFRESH_MS = 3000;
/** Refresh rounds after a load asked for by the player (about a minute). */
export const MAX_REFRESH_ROUNDS = 20;
/** A clip not settled this long after it was made is not waited for (an upload ticket's lifetime). */
export const STUCK_AFTER_MS = 10 * 60_000;

const unsettled = new Set<ClipView['status']>(['uploading', 'processing']);

/** Whether the list should look again: some recent clip is still on its way. */
export function awaitsProcessing(clips: readonly ClipView[], now: number): boolean {
  return clips.some((clip) => unsettled.has(clip.status) && now - clip.at < STUCK_AFTER_MS);
}

function clipRow(clip: ClipView): HTMLElement {
  const poster = safeImageUrl(clip.posterUrl);
  const picture = poster
    ? lazyImg(poster, '', 'clip-poster')
    : elem('span', { class: 'clip-poster blank', 'aria-hidden': 'true' });
  if (picture instanceof HTMLImageElement) {
    picture.width = 36;
    picture.height = 64;
  }
  // "removed" has no label: its chip stays empty.
  const state = elem('span', { class: clip.status === 'public' ? 'chip clip-state on' : 'chip clip-state', 'data-testid': 'clip-state' });
  if (clip.status !== 'removed') liveText(state, `clip.st.${clip.status}`);
  const watch =
    clip.status === 'public'
      ? liveAttr(
          elem('a', { class: 'qx-btn round', href: routeHref({ name: 'tab', id: 'watch', rest: [clip.id] }) }, icon('play_arrow')),
          'aria-label',
          'clip.watch',
        )
      : null;
  return elem(
    'div',
    { class: 'row clip-row', 'data-testid': 'clip-row', 'data-status': clip.status },
    picture,
    elem('div', { class: 'grow' }, elem('b', null, clip.title || clip.game.title), elem('small', null, clip.game.title)),
    state,
    watch,
  );
}

export interface OwnClips {
  el: HTMLElement;
  /** Loads the list again and restarts the bounded refresh. */
  reload(): void;
}

export function ownClips(
  api: Pick<PlatformApi, 'userClips'>,
  owner: DisposableStore,
  clock: Clock = systemClock,
): OwnClips {
  const list = elem('div', { class: 'stack', 'data-testid': 'clip-mine' });
  const el = elem('section', { class: 'clip-mine', hidden: true }, liveText(elem('h2', { class: 'section-title' }), 'clip.mine'), list);
  let pending: Disposable | null = null;
  let rounds = 0;
  let token = 0;

  const cancel = () => {
    if (pending) owner.delete(pending);
    pending = null;
  };

  async function load(): Promise<void> {
    cancel();
    const mine = ++token;
    try {
      const me = await getMe();
      const page = await api.userClips(me.handle);
      if (owner.isDisposed || mine !== token) return;
      el.hidden = page.items.length === 0;
      list.replaceChildren(...page.items.map(clipRow));
      if (awaitsProcessing(page.items, clock.now()) && rounds < MAX_REFRESH_ROUNDS) {
        rounds += 1;
        pending = owner.add(timeout(() => void load(), CLIP_REFRESH_MS, clock));
      }
    } catch {
      // The list is a convenience under the form; a failed look leaves it as it was.
    }
  }

  return {
    el,
    reload() {
      rounds = 0;
      void load();
    },
  };
}
