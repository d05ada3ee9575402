// Conversations between the user and the sample players, and reports.
import { ApiError } from '../api/errors';
import { messageSendReq, type ConversationView, type MessageView } from '../contract';
import { ageGate, checked, commit, nextId, notFound, remember, remembered } from './commit';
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

/** How long a sample player takes to answer the user. */
export const REPLY_DELAY_MS = 3000;
export const SAMPLE_REPLY = 'Nice! See you in the game.';

/** The sample player a conversation id names, if any. */
const peerOf = (id: string) => (id.startsWith(CONVERSATION_PREFIX) ? samplePlayer(id.slice(CONVERSATION_PREFIX.length)) : undefined);

/** Answers the user's messages whose reply time has come, once each. */
function answerDue(state: AccountState, id: string, now: number): void {
  const player = peerOf(id);
  const messages = entryOf(state.messages, id);
  if (!player || !messages) return;
  for (const message of [...messages]) {
    if (message.replyAt === undefined || message.replyAt > now) continue;
    delete message.replyAt;
    messages.push({
      id: nextId(state, 'm', (taken) => allMessages(state).some((other) => other.id === taken)),
      from: player.handle,
      text: SAMPLE_REPLY,
      at: now,
      mine: false,
    });
  }
}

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
      const player = peerOf(id);
      const stored = entryOf(ctx.state.messages, id);
      // A sample player's conversation that was never opened, or is hidden by a block, is not the user's.
      if (player && (stored === undefined || ctx.state.blocked.includes(player.handle))) throw notFound('no such conversation');
      if (stored === undefined) return { items: [], next: null };
      const now = ctx.now();
      if (stored.some((message) => !message.read || (message.replyAt !== undefined && message.replyAt <= now))) {
        commit(ctx, (state) => {
          answerDue(state, id, now);
          for (const message of entryOf(state.messages, id) ?? []) message.read = true;
        });
      }
      return { items: entryOf(ctx.state.messages, id)!.map(messageView).reverse(), next: null };
    },
    sendMessage: async (id, body, idemKey) => {
      ageGate(ctx);
      const { text } = checked(messageSendReq, { text: body, idemKey });
      if (ctx.state.muted) throw new ApiError('MUTED', 'the account is muted', 403);
      const player = peerOf(id);
      if (player && ctx.state.blocked.includes(player.handle)) throw new ApiError('BLOCKED', 'blocked', 403);
      if (player && !isMutual(ctx.state, player)) throw new ApiError('NOT_MUTUAL', 'messages are for mutual follows', 403);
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
          ...(player ? { replyAt: ctx.now() + REPLY_DELAY_MS } : {}),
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
