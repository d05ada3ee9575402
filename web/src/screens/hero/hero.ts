// The hero tab: the hub, or the picker ("pick"), or one of the follow lists, by the first segment.
import './hero.css';
import '../forms.css';
import type { Screen, ScreenContext } from '../../router/registry';
import type { TabRoute } from '../../router/route';
import { hubView } from './hub';
import { peopleListView } from './lists';
import { pickerView } from './picker';

export { heroGrid } from '../../ui/avatar';
export { findFriend } from '../social/findFriend';

export function heroScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const isAlive = ctx.isAlive;
  const view = route.rest[0];
  const el =
    view === 'pick'
      ? pickerView(ctx, isAlive)
      : view === 'followers' || view === 'following'
        ? peopleListView(ctx, isAlive, view)
        : hubView(ctx, isAlive);
  return { el };
}
