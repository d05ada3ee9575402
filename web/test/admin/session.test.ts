import { describe, expect, it } from 'vitest';
import { adminSessionStore, memoryStore } from '../../src/admin/session';

const json = (value: unknown) => JSON.stringify(value);

describe('admin session store', () => {
  it.each([
    ['nothing stored', {}, null],
    ['the console session wins', { 'fyx.admin.session': json({ accessToken: 'a' }), 'fyx.session': json({ accessToken: 'p' }) }, { accessToken: 'a' }],
    ['the player session is picked up with the device id', { 'fyx.session': json({ accessToken: 'p', refreshToken: 'r', expiresAt: 1, isGuest: false }), 'fyx.device': 'd' }, { accessToken: 'p', refreshToken: 'r', deviceId: 'd' }],
    ['an unreadable console value is skipped', { 'fyx.admin.session': '{oops', 'fyx.session': json({ accessToken: 'p' }) }, { accessToken: 'p' }],
    ['an empty access token is skipped', { 'fyx.admin.session': json({ accessToken: '' }) }, null],
    ['the record’s own device id comes first', { 'fyx.admin.session': json({ accessToken: 'a', refreshToken: 'r', deviceId: 'own' }), 'fyx.device': 'd' }, { accessToken: 'a', refreshToken: 'r', deviceId: 'own' }],
  ])('%s', (_, stored, expected) => {
    expect(adminSessionStore(memoryStore(stored)).read()).toEqual(expected);
  });

  it('signing out removes the console and the player session', () => {
    const storage = memoryStore({ 'fyx.admin.session': json({ accessToken: 'a' }), 'fyx.session': json({ accessToken: 'p' }), 'fyx.device': 'd' });
    adminSessionStore(storage).write(null);
    expect([storage.get('fyx.admin.session'), storage.get('fyx.session'), storage.get('fyx.device')]).toEqual([null, null, 'd']);
  });
});
