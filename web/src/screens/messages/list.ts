// The conversation list: search above one row per conversation, or the empty state that
// explains messaging is for players who follow each other.
import type { DisposableStore } from '../../base/lifecycle';
import type { ConversationView } from '../../contract';
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { art } from '../../ui/art';
import { heroFace } from '../../ui/avatar';
import { elem } from '../../ui/elem';
import { countBadge, liveHxHeader, relativeTime } from '../../ui/hx';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { emptyState } from '../../ui/status';
import { findFriend, findFriendButton } from '../social/findFriend';
import { filterConversations } from './conversations';

const heroTab = routeHref({ name: 'tab', id: 'hero', rest: [] });

function header(size: number, fade: boolean, actions: Node[] = []): HTMLElement {
  return liveHxHeader('messages.title', { back: heroTab, size, fade, actions });
}

function conversationRow(conversation: ConversationView, now: number): HTMLAnchorElement {
  const { with: peer, unread, lastText } = conversation;
  return elem(
    'a',
    {
      class: 'qx-item hx-conv user-row',
      href: routeHref({ name: 'tab', id: 'messages', rest: [conversation.id] }),
      'data-testid': 'conv',
      'data-handle': peer.handle,
    },
    heroFace(peer.heroId, { size: 46, alt: '', photoUrl: peer.photoUrl }),
    elem(
      'div',
      { class: 'grow' },
      elem('b', null, peer.displayName),
      elem('small', { class: unread > 0 ? 'last unread' : 'last' }, lastText ?? `@${peer.handle}`),
    ),
    unread > 0 ? countBadge(unread, 'conv-unread') : elem('span', { class: 'when' }, relativeTime(conversation.lastAt, now)),
  );
}

function addFriendButton(owner: DisposableStore): HTMLButtonElement {
  const button = elem(
    'button',
    { class: 'qx-btn hx-add', type: 'button', 'data-testid': 'add-friend', onclick: () => findFriend({ owner }) },
    lazyImg(art.friends, '', 'art'),
  );
  return liveAttr(button, 'aria-label', 'messages.addFriend');
}

function emptyList(root: HTMLElement, owner: DisposableStore): HTMLElement {
  root.classList.add('hx-nonav');
  root.querySelector('.hx-top')?.replaceWith(header(24, false));
  return elem(
    'div',
    { class: 'hx-empty', 'data-testid': 'empty' },
    lazyImg(art.chat, '', 'art'),
    liveText(elem('h2'), 'messages.emptyTitle'),
    liveText(elem('p'), 'messages.empty'),
    findFriendButton(owner, { testid: 'empty-find', primary: true }),
  );
}

function searchable(conversations: ConversationView[]): Node[] {
  const now = Date.now();
  const rows = elem('div', { class: 'qx-list' });
  const input = elem('input', { type: 'search', placeholder: ' ', autocomplete: 'off', 'data-testid': 'conv-search' });
  liveAttr(input, 'aria-label', 'messages.search');
  const show = () => {
    const found = filterConversations(conversations, input.value);
    rows.replaceChildren(
      ...(found.length === 0
        ? [emptyState('messages.noMatch')]
        : found.map((conversation) => conversationRow(conversation, now))),
    );
  };
  input.addEventListener('input', show);
  show();
  const search = elem(
    'label',
    { class: 'hx-search' },
    lazyImg(art.search, '', 'art'),
    input,
    liveText(elem('span', { class: 'ph', 'aria-hidden': 'true' }), 'messages.search'),
  );
  return [search, rows];
}

export function conversationList(ctx: ScreenContext, isAlive: () => boolean): HTMLElement {
  const body = elem('div', { class: 'hx-body' });
  const root = elem('div', { class: 'tab-body hx', 'data-testid': 'tab-messages' }, header(22, true, [addFriendButton(ctx.disposables)]), body);
  void loadInto(
    body,
    isAlive,
    () => ctx.api.conversations(),
    (conversations) => (conversations.length === 0 ? emptyList(root, ctx.disposables) : searchable(conversations)),
    { owner: ctx.disposables },
  );
  return root;
}
