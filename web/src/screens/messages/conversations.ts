// Pure rules of the conversation list and the chat log.
import type { ConversationView, MessageView } from '../../contract';

/** Every message of both lists once by id (an incoming one replaces a held one), oldest first. */
export function mergeMessages(held: readonly MessageView[], incoming: readonly MessageView[]): MessageView[] {
  const byId = new Map<string, MessageView>();
  for (const message of [...held, ...incoming]) byId.set(message.id, message);
  return [...byId.values()].sort((a, b) => a.at - b.at);
}

/** The conversations whose peer's name or handle contains the trimmed text, case-insensitively. */
export function filterConversations(conversations: readonly ConversationView[], text: string): ConversationView[] {
  const needle = text.trim().toLowerCase();
  if (!needle) return [...conversations];
  return conversations.filter(
    ({ with: peer }) => peer.displayName.toLowerCase().includes(needle) || peer.handle.toLowerCase().includes(needle),
  );
}

export function totalUnread(conversations: readonly ConversationView[]): number {
  return conversations.reduce((sum, conversation) => sum + conversation.unread, 0);
}
