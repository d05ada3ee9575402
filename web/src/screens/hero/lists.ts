// The player's followers and the players they follow: the first page of each.
import { t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { art } from '../../ui/art';
import { userRow } from '../../ui/avatar';
import { elem } from '../../ui/elem';
import { hxHeader } from '../../ui/hx';
import { liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { getMe } from '../../ui/state';
import { emptyState } from '../../ui/status';
import { findFriend } from '../social/findFriend';

export type PeopleList = 'followers' | 'following';

const titleKeys = { followers: 'social.followers', following: 'social.following' } as const;

function emptyList(ctx: ScreenContext, which: PeopleList): HTMLElement {
  if (which === 'followers') return emptyState('social.noFollowers', { mascot: 'cheer' });
  const find = elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'empty-find' }, lazyImg(art.friends, '', 'art'));
  find.append(liveText(elem('span'), 'social.find'));
  find.addEventListener('click', () => findFriend({ api: ctx.api, owner: ctx.disposables }));
  return emptyState('social.noFollowing', { mascot: 'think', action: find });
}

export function peopleListView(ctx: ScreenContext, isAlive: () => boolean, which: PeopleList): HTMLElement {
  const head = hxHeader(t(titleKeys[which]), { back: routeHref({ name: 'tab', id: 'hero', rest: [] }) });
  liveText(head.querySelector('.title')!, titleKeys[which]);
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
