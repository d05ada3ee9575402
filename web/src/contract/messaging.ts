import { z } from './config';
import { userCard } from './cards';
import { makeCore, makeState } from './content';
import { walletView } from './economy';
import { page } from './page';
import {
  count, handle, id, idemKey, jsonObject, locale, notificationKind, platform, reportReason, reportTargetType,
  timeZone, timestamp, wsUrl,
} from './scalars';

// Conversations and messages: only between players who follow each other.

export const conversationView = z.object({
  id,
  with: userCard,
  lastAt: timestamp,
  lastText: z.string().optional(),
  unread: count,
});
export type ConversationView = z.infer<typeof conversationView>;

/** Most recently active first. */
export const conversationList = z.object({ items: z.array(conversationView) });
export type ConversationList = z.infer<typeof conversationList>;

export const conversationOpenReq = z.object({ handle });
export type ConversationOpenReq = z.infer<typeof conversationOpenReq>;

export const messageView = z.object({ id, from: handle, text: z.string(), at: timestamp, mine: z.boolean() });
export type MessageView = z.infer<typeof messageView>;

/** Newest first; each following page holds older messages. */
export const messagePage = page(messageView);
export type MessagePage = z.infer<typeof messagePage>;

export const messageSendReq = z.object({ text: z.string().trim().min(1).max(1000), idemKey });
export type MessageSendReq = z.infer<typeof messageSendReq>;

// Reports.

export const reportCreateReq = z.object({
  /** For a user, `id` is the handle. */
  target: z.object({ type: reportTargetType, id }),
  reason: reportReason,
  text: z.string().max(1000).default(''),
});
export type ReportCreateReq = z.infer<typeof reportCreateReq>;

export const reportCreated = z.object({ id });
export type ReportCreated = z.infer<typeof reportCreated>;

// Notifications.

export const notificationItem = z.object({
  id,
  kind: notificationKind,
  payload: jsonObject,
  at: timestamp,
  seen: z.boolean(),
});
export type NotificationItem = z.infer<typeof notificationItem>;

export const notificationList = z.object({ items: z.array(notificationItem) });
export type NotificationList = z.infer<typeof notificationList>;

export const notificationSeenReq = z.object({ ids: z.union([z.array(id).max(200), z.literal('all')]) });
export type NotificationSeenReq = z.infer<typeof notificationSeenReq>;

const clockTime = z.string().regex(/^\d{2}:\d{2}$/);

export const notifPrefs = z.object({
  /** A kind that is absent keeps the service's default. */
  categories: z.partialRecord(notificationKind, z.boolean()),
  /** Null for no quiet hours. */
  quietHours: z.object({ start: clockTime, end: clockTime }).nullable(),
});
export type NotifPrefs = z.infer<typeof notifPrefs>;

export const pushTokenReq = z.object({ platform, token: z.string().min(8).max(4096), locale, tz: timeZone });
export type PushTokenReq = z.infer<typeof pushTokenReq>;

// Realtime channel.

export const wsTicket = z.object({ url: wsUrl, ticket: z.string(), expiresAt: timestamp });
export type WsTicket = z.infer<typeof wsTicket>;

export const realtimeEvent = z.discriminatedUnion('type', [
  z.object({ type: z.literal('message.new'), convId: id, message: messageView }),
  z.object({ type: z.literal('notification'), id, kind: notificationKind, payload: jsonObject }),
  z.object({
    type: z.literal('make.progress'),
    makeId: id,
    state: makeState,
    progress: z.number().min(0).max(1).optional(),
    msg: z.string().optional(),
    core: makeCore.optional(),
    parts: z.array(z.string()).optional(),
  }),
  z.object({ type: z.literal('wallet.changed'), wallet: walletView }),
  z.object({
    type: z.literal('review.result'),
    kind: z.enum(['game', 'clip', 'photo']),
    id,
    approved: z.boolean(),
    note: z.string().optional(),
  }),
]);
export type RealtimeEvent = z.infer<typeof realtimeEvent>;
