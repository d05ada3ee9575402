// The player's followers and the players they follow: the first page of each.
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { userRow } from '../../ui/avatar';
import { elem } from '../../ui/elem';
import { liveHxHeader } from '../../ui/hx';
import { loadInto } from '../../ui/load';
import { getMe } from '../../ui/state';
import { emptyState } from '../../ui/status';
import { findFriendButton } from '../social/findFriend';

export type PeopleList = 'followers' | 'following';

const titleKeys = { followers: 'social.followers', following: 'social.following' } as const;

function emptyList(ctx: ScreenContext, which: PeopleList): HTMLElement {
  if (which === 'followers') return emptyState('social.noFollowers', { mascot: 'cheer' });
  return emptyState('social.noFollowing', { mascot: 'think', action: findFriendButton(ctx.disposables, { testid: 'empty-find', primary: true }) });
}

export function peopleListView(ctx: ScreenContext, isAlive: () => boolean, which: PeopleList): HTMLElement {
  const head = liveHxHeader(titleKeys[which], { back: routeHref({ name: 'tab', id: 'hero', rest: [] }) });
  const body = elem('div', { class: 'hero-body' });
  const load = async () => {
    const { handle } = await getMe();
    return (await ctx.api[which](handle)).items;
  };
  void loadInto(
    body,
    isAlive,
    load,
    (people) =>
      people.length === 0
        ? emptyList(ctx, which)
        : elem('div', { class: 'hero-list', 'data-testid': 'people' }, ...people.map((person) => userRow(person))),
    { owner: ctx.disposables },
  );
  return elem('div', { class: 'tab-body hero-screen', 'data-testid': 'tab-hero', 'data-hero-view': which }, head, body);
}
