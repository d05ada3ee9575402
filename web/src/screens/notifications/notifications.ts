// The notifications tab: what happened to the player, newest first in day groups, each row
// linking to what it talks about. Opening it reports the unseen rows as seen; their dots stay
// for this visit so the player can still tell what was new.
import './notifications.css';
import type { NotificationItem } from '../../contract';
import { t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { liveHxHeader, relativeTime } from '../../ui/hx';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { emptyState } from '../../ui/status';
import {
  artOfKind,
  groupOf,
  nameColour,
  notificationLink,
  notificationSub,
  notificationTitle,
  readPayload,
  seenChunks,
  type PayloadView,
} from './rows';

const groupKeys = { today: 'notif.today', week: 'notif.week', earlier: 'notif.earlier' } as const;

function rowIcon(kind: string, p: PayloadView): HTMLElement {
  if (kind === 'follow' && p.name) {
    const initial = elem('span', { class: 'hx-initial', 'aria-hidden': 'true' }, p.name.charAt(0).toUpperCase());
    initial.style.setProperty('background', nameColour(p.name));
    return initial;
  }
  if (kind === 'game_ready') return lazyImg(art.mascotCheer, '', 'kind');
  if (kind === 'game_review' && p.iconUrl) return lazyImg(p.iconUrl, '', 'game');
  return lazyImg(art[artOfKind(kind)], '', 'kind');
}

export function notificationsScreen(ctx: ScreenContext, _route: TabRoute): Screen {
  const alive = ctx.isAlive;
  const readAll = liveText(elem('button', { class: 'hx-link', type: 'button', 'data-testid': 'read-all' }), 'notif.readAll');
  const header = liveHxHeader('notif.title', { back: routeHref({ name: 'tab', id: 'hero', rest: [] }), size: 24, actions: [readAll] });
  const list = elem('div', { class: 'hx-notifs' });
  const el = elem('div', { class: 'tab-body hx hx-nonav', 'data-testid': 'tab-notifications' }, header, list);

  function reportSeen(items: NotificationItem[]): void {
    const unseen = items.filter((item) => !item.seen).map((item) => item.id);
    // Not awaited: the list shows at once, and a lost report only means the dots return next time.
    for (const ids of seenChunks(unseen)) ctx.api.markSeen(ids).catch(() => undefined);
  }

  function followBack(handle: string): HTMLButtonElement {
    const button = liveText(
      elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'notif-follow' }),
      'discover.follow',
    );
    button.addEventListener('click', async (event) => {
      // The row around the button may be a link.
      event.preventDefault();
      button.disabled = true;
      try {
        await ctx.api.follow(handle, true);
        liveText(button, 'discover.following');
        button.classList.remove('primary');
      } catch {
        button.disabled = false;
        showToast(t('common.error'));
      }
    });
    return button;
  }

  function row(item: NotificationItem, now: number): HTMLElement {
    const p = readPayload(item.payload);
    const { href } = notificationLink(item.kind, p);
    const sub = notificationSub(item.kind, p);
    const follow = item.kind === 'follow' && p.handle ? followBack(p.handle) : null;
    const unseen = !item.seen;
    const children = [
      rowIcon(item.kind, p),
      elem('div', { class: 'grow' }, elem('b', null, notificationTitle(item.kind, p)), sub ? elem('small', null, sub) : null),
      follow ?? elem('span', { class: 'when' }, relativeTime(item.at, now)),
      !follow && unseen ? liveAttr(elem('i', { class: 'qx-dot', role: 'img' }), 'aria-label', 'notif.new') : null,
    ];
    const attrs = { class: unseen ? 'qx-item hx-n unseen' : 'qx-item hx-n', 'data-kind': item.kind, 'data-testid': 'notif' };
    return href && !follow ? elem('a', { ...attrs, href }, ...children) : elem('div', attrs, ...children);
  }

  function render(items: NotificationItem[]): Node[] {
    reportSeen(items);
    if (items.length === 0) return [emptyState('notif.empty')];
    const now = Date.now();
    const nodes: Node[] = [];
    let group: string | undefined;
    for (const item of [...items].sort((a, b) => b.at - a.at)) {
      const next = groupOf(item.at, now);
      if (next !== group) nodes.push(liveText(elem('b', { class: 'hx-nh', 'data-group': next }), groupKeys[next]));
      group = next;
      nodes.push(row(item, now));
    }
    return nodes;
  }

  readAll.addEventListener('click', () => {
    ctx.api.markSeen('all').catch(() => undefined);
    for (const unseen of list.querySelectorAll('.hx-n.unseen')) {
      unseen.classList.remove('unseen');
      unseen.querySelector('.qx-dot')?.remove();
    }
  });

  void loadInto(list, alive, () => ctx.api.notifications(), render, { owner: ctx.disposables });
  return { el };
}
