// The notification list, what the user has seen of it, and notification preferences.
import type { NotificationItem } from '../contract';
import { sampleCatalog } from '../petek/catalog';
import { commit } from './commit';
import type { MockContext } from './context';
import { defaultState, type AccountState } from './state';
import type { OperationGroup } from './types';

const HOUR = 3_600_000;

/** A notification before `seen` is read from the account. */
export type Notice = Omit<NotificationItem, 'seen'> & { initiallySeen?: boolean };

const firstSampleMessage = (handle: string): string =>
  Object.values(defaultState().messages)
    .flat()
    .find((message) => message.from === handle)?.text ?? '';

function sampleNotices(now: number): Notice[] {
  const packGame = sampleCatalog.find((game) => game.pack !== undefined)!.card;
  return [
    { id: 'n1', kind: 'message', payload: { from: 'sample_a', text: firstSampleMessage('sample_a') }, at: now - HOUR },
    { id: 'n2', kind: 'follow', payload: { from: 'sample_c' }, at: now - 2 * HOUR },
    { id: 'n3', kind: 'daily_reward', payload: {}, at: now - 24 * HOUR },
    { id: 'n4', kind: 'game_ready', payload: { slug: packGame.slug, title: packGame.title }, at: now - 48 * HOUR },
  ];
}

const itemOf = (state: AccountState, { initiallySeen, ...notice }: Notice): NotificationItem => ({
  ...notice,
  seen: initiallySeen === true || state.notifSeen.includes(notice.id),
});

type NotificationOperation = 'notifications' | 'markSeen' | 'notifPrefs' | 'setNotifPrefs';

/** `notices` is the list in effect: the sample one, or the design one with fixtures. */
export function notificationOperations(
  ctx: MockContext,
  notices: (now: number) => Notice[] = sampleNotices,
): OperationGroup<NotificationOperation> {
  return {
    notifications: async () => notices(ctx.now()).map((notice) => itemOf(ctx.state, notice)),
    markSeen: async (ids) => {
      const marked = ids === 'all' ? notices(ctx.now()).map((notice) => notice.id) : ids;
      commit(ctx, (state) => {
        state.notifSeen = [...new Set([...state.notifSeen, ...marked])];
      });
    },
    notifPrefs: async () => structuredClone(ctx.state.notifPrefs),
    setNotifPrefs: async (prefs) => {
      commit(ctx, (state) => {
        state.notifPrefs = structuredClone(prefs);
      });
      return structuredClone(ctx.state.notifPrefs);
    },
  };
}
