import { describe, expect, test } from 'vitest';
import { messageSendReq, notifPrefs, notificationSeenReq, realtimeEvent, reportCreateReq, wsTicket } from '../../src/contract';
import { accepts } from './helpers';

test.each([
  ['gg', true],
  ['x'.repeat(1000), true],
  ['x'.repeat(1001), false],
  ['   ', false],
  ['', false],
])('message %j -> %s', (text, ok) => expect(accepts(messageSendReq, { text, idemKey: 'message-0001' })).toBe(ok));

test.each<[unknown, boolean]>([
  ['all', true],
  [Array(200).fill('n_1'), true],
  [Array(201).fill('n_1'), false],
  ['some', false],
])('seen ids %#', (ids, ok) => expect(accepts(notificationSeenReq, { ids })).toBe(ok));

describe('notification settings', () => {
  test.each<[object, boolean]>([
    [{ categories: {}, quietHours: null }, true],
    [{ categories: { marketing: false }, quietHours: { start: '22:00', end: '07:00' } }, true],
    [{ categories: {}, quietHours: { start: '7:00', end: '22:00' } }, false],
    [{ categories: { spam: true }, quietHours: null }, false],
  ])('%j -> %s', (prefs, ok) => expect(accepts(notifPrefs, prefs)).toBe(ok));
});

test('a report text defaults to empty', () => {
  expect(reportCreateReq.parse({ target: { type: 'user', id: 'ayse_k' }, reason: 'spam' }).text).toBe('');
  expect(accepts(reportCreateReq, { target: { type: 'user', id: 'ayse_k' }, reason: 'rude' })).toBe(false);
});

test('the realtime ticket is a WebSocket address', () => {
  expect(accepts(wsTicket, { url: 'wss://rt.fyx.example', ticket: 't', expiresAt: 1 })).toBe(true);
  expect(accepts(wsTicket, { url: 'https://rt.fyx.example', ticket: 't', expiresAt: 1 })).toBe(false);
});

test.each<[object, boolean]>([
  [{ type: 'review.result', kind: 'photo', id: 'p_1', approved: true }, true],
  [{ type: 'review.result', kind: 'make', id: 'p_1', approved: true }, false],
  [{ type: 'make.progress', makeId: 'm_1', state: 'done', progress: 1 }, true],
  [{ type: 'make.progress', makeId: 'm_1', state: 'done', progress: 1.5 }, false],
  [{ type: 'typing' }, false],
])('realtime event %#', (event, ok) => expect(accepts(realtimeEvent, event)).toBe(ok));
