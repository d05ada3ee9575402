// The messages tab: the conversation list, or one conversation when the route names it.
import './messages.css';
import type { Screen, ScreenContext } from '../../router/registry';
import type { TabRoute } from '../../router/route';
import { chatView } from './chat';
import { conversationList } from './list';

export function messagesScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const isAlive = ctx.isAlive;
  const id = route.rest[0];
  const el = id ? chatView(ctx, id, isAlive) : conversationList(ctx, isAlive);
  return { el };
}
