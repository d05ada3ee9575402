// Conversations between the user and the sample players, and reports.
import { ApiError } from '../api/errors';
import type { ConversationView, MessageView } from '../contract';
import { ageGate, commit, nextId, notFound, remember, remembered } from './commit';
import type { MockContext } from './context';
import { isMutual, samplePlayer, userCardOf } from './people';
import { entryOf, setEntry, type AccountState, type MockMessage } from './state';
import type { OperationGroup } from './types';

const CONVERSATION_PREFIX = 'c-';

export const conversationId = (handle: string): string => CONVERSATION_PREFIX + handle;

const messageView = ({ id, from, text, at, mine }: MockMessage): MessageView => ({ id, from, text, at, mine });

function conversationView(state: AccountState, id: string, emptyAt: number): ConversationView | undefined {
  const player = samplePlayer(id.slice(CONVERSATION_PREFIX.length));
  if (!id.startsWith(CONVERSATION_PREFIX) || !player || state.blocked.includes(player.handle)) return undefined;
  const messages = entryOf(state.messages, id) ?? [];
  const last = messages.at(-1);
  return {
    id,
    with: userCardOf(player),
    lastAt: last?.at ?? emptyAt,
    ...(last ? { lastText: last.text } : {}),
    unread: messages.filter((message) => !message.mine && !message.read).length,
  };
}

const allMessages = (state: AccountState): MockMessage[] => Object.values(state.messages).flat();

type MessageOperation = 'conversations' | 'openConversation' | 'messages' | 'sendMessage' | 'deleteMessage' | 'report';

export function messageOperations(ctx: MockContext): OperationGroup<MessageOperation> {
  return {
    conversations: async () =>
      Object.keys(ctx.state.messages)
        .flatMap((id) => conversationView(ctx.state, id, 0) ?? [])
        .sort((a, b) => b.lastAt - a.lastAt),
    openConversation: async (handle) => {
      ageGate(ctx);
      const player = samplePlayer(handle);
      if (!player) throw notFound('no such user');
      if (ctx.state.blocked.includes(handle)) throw new ApiError('BLOCKED', 'blocked', 403);
      if (!isMutual(ctx.state, player)) throw new ApiError('NOT_MUTUAL', 'messages are for mutual follows', 403);
      const id = conversationId(handle);
      commit(ctx, (state) => {
        if (entryOf(state.messages, id) === undefined) setEntry(state.messages, id, []);
      });
      return { ...conversationView(ctx.state, id, ctx.now())!, unread: 0 };
    },
    messages: async (id) => {
      const stored = entryOf(ctx.state.messages, id);
      if (stored === undefined) return { items: [], next: null };
      if (stored.some((message) => !message.read)) {
        commit(ctx, (state) => {
          for (const message of entryOf(state.messages, id) ?? []) message.read = true;
        });
      }
      return { items: entryOf(ctx.state.messages, id)!.map(messageView).reverse(), next: null };
    },
    sendMessage: async (id, text, idemKey) => {
      ageGate(ctx);
      const sent = remembered(ctx.state, idemKey);
      const earlier = sent === undefined ? undefined : allMessages(ctx.state).find((message) => message.id === sent);
      if (earlier) return messageView(earlier);
      const message = commit(ctx, (state) => {
        const stored: MockMessage = {
          id: nextId(state, 'm', (taken) => allMessages(state).some((other) => other.id === taken)),
          from: state.me.handle,
          text,
          at: ctx.now(),
          mine: true,
        };
        (entryOf(state.messages, id) ?? setEntry(state.messages, id, [])).push(stored);
        remember(state, idemKey, stored.id);
        return stored;
      });
      return messageView(message);
    },
    deleteMessage: async (id) => {
      commit(ctx, (state) => {
        for (const [conversation, messages] of Object.entries(state.messages)) {
          setEntry(state.messages, conversation, messages.filter((message) => message.id !== id));
        }
      });
    },
    report: async () => {
      const count = commit(ctx, (state) => (state.reports += 1));
      return { id: `r${count}` };
    },
  };
}
