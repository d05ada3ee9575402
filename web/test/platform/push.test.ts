import { describe, expect, it, vi } from 'vitest';
import { createSafeStorage } from '../../src/base/storage';
import { createPush, notificationRoute, SENT_KEY, TOKEN_RESEND_MS } from '../../src/platform/push';
import { memoryBacking } from '../support/doubles';
import { apiError, FakeApi, fakePush, rejection, value } from '../support/container';
import { useFakeClock, warnings } from './fake-clock';

const DAY = 86400000;

function setup(options: { plugin?: ReturnType<typeof fakePush> | null; sent?: object; now?: number } = {}) {
  const plugin = options.plugin === null ? undefined : (options.plugin ?? fakePush());
  const backing = memoryBacking(options.sent ? { [SENT_KEY]: JSON.stringify(options.sent) } : {});
  const api = new FakeApi({ pushToken: value(undefined) });
  const opened: string[] = [];
  let now = options.now ?? 10 * DAY;
  const push = createPush({
    plugin: plugin as never,
    platform: 'android',
    api: api as never,
    storage: createSafeStorage(() => backing),
    open: (route) => opened.push(route),
    now: () => now,
  });
  return { push, plugin, api, opened, backing, setNow: (t: number) => (now = t) };
}

describe('push permission and registration', () => {
  useFakeClock();

  it.each([
    ['granted at once', 'granted', undefined, false, 'registered', 1],
    ['granted as a plain text', { receive: 'granted' }, undefined, false, 'registered', 1],
    ['denied', 'denied', undefined, true, 'denied', 0],
    ['not asked yet, without the prompt', 'prompt', undefined, false, 'prompt', 0],
    ['asked and granted', 'prompt', { receive: 'granted' }, true, 'registered', 1],
    ['asked and denied', { receive: 'prompt' }, 'denied', true, 'denied', 0],
    ['asked and put off', 'prompt-with-rationale', 'prompt', true, 'prompt', 0],
  ])('%s', async (_, check, ask, prompt, state, registers) => {
    const plugin = fakePush().on('checkPermissions', value(check)).on('requestPermissions', value(ask));
    const { push } = setup({ plugin });
    await expect(push.start({ prompt })).resolves.toBe(state);
    expect(push.state()).toBe(state);
    expect(plugin.callsOf('register')).toHaveLength(registers);
    expect(plugin.callsOf('requestPermissions')).toHaveLength(ask !== undefined && prompt ? 1 : 0);
  });

  it('is unavailable without the plug-in or when registering fails', async () => {
    expect(await setup({ plugin: null }).push.start({ prompt: true })).toBe('unavailable');
    const { push } = setup({ plugin: fakePush().on('register', rejection(new Error('no provider'))) });
    expect(await push.start({ prompt: false })).toBe('unavailable');
    expect(warnings()).toEqual([['[push] register', new Error('no provider')]]);
  });

  it('attaches its listeners once however often it starts', async () => {
    const { push, plugin } = setup();
    await push.start({ prompt: false });
    await push.start({ prompt: true });
    expect(plugin!.listening('registration')).toBe(1);
    expect(plugin!.listening('pushNotificationActionPerformed')).toBe(1);
  });
});

describe('push token', () => {
  useFakeClock();

  const registered = async (options: Parameters<typeof setup>[0] = {}) => {
    const context = setup(options);
    await context.push.start({ prompt: false });
    const register = async (token: string) => {
      context.plugin!.emit('registration', { value: token });
      await vi.advanceTimersByTimeAsync(0);
    };
    return { ...context, register };
  };

  it.each([
    ['never sent', undefined, 1],
    ['sent a day ago', { token: 'tok-1', at: 9 * DAY }, 0],
    ['sent just under a week ago', { token: 'tok-1', at: 10 * DAY - TOKEN_RESEND_MS + 1 }, 0],
    ['sent a week ago', { token: 'tok-1', at: 10 * DAY - TOKEN_RESEND_MS }, 1],
    ['another token sent a day ago', { token: 'tok-0', at: 9 * DAY }, 1],
    ['an unreadable record', 'garbage', 1],
  ])('%s', async (_, sent, sends) => {
    const { register, api, backing } = await registered();
    if (sent !== undefined) backing.items.set(SENT_KEY, typeof sent === 'string' ? sent : JSON.stringify(sent));
    await register('tok-1');
    expect(api.callsOf('pushToken')).toEqual(Array(sends).fill(['tok-1', 'android']));
    if (sends) expect(JSON.parse(backing.items.get(SENT_KEY)!)).toEqual({ token: 'tok-1', at: 10 * DAY });
  });

  it('sends again after forget, even a day later', async () => {
    const { register, api, push } = await registered({ sent: { token: 'tok-1', at: 9 * DAY } });
    push.forget();
    await register('tok-1');
    expect(api.callsOf('pushToken')).toHaveLength(1);
  });

  it('keeps a failed send unrecorded, so the next start tries again', async () => {
    const { register, api, backing } = await registered();
    api.on('pushToken', rejection(apiError('NETWORK', 0)), value(undefined));
    await register('tok-1');
    expect(backing.items.has(SENT_KEY)).toBe(false);
    expect(warnings()).toContainEqual(['[push] token not sent, retried next start', 'NETWORK']);
    await register('tok-1');
    expect(api.callsOf('pushToken')).toHaveLength(2);
  });
});

describe('notification routes', () => {
  useFakeClock();

  const tap = (route: unknown) => ({ notification: { data: { route } } });
  it.each([
    ['/store', '/store'],
    ['/messages/u_12?tab=new', '/messages/u_12?tab=new'],
    ['//evil.example/x', undefined],
    ['/' + 'a'.repeat(198), '/' + 'a'.repeat(198)],
    ['/' + 'a'.repeat(199), undefined],
    ['store', undefined],
    ['/store<script>', undefined],
    [42, undefined],
  ])('%s', (route, accepted) => {
    expect(notificationRoute(tap(route))).toBe(accepted);
  });

  it('opens the route of a tapped notification', async () => {
    const { push, plugin, opened } = setup();
    await push.start({ prompt: false });
    plugin!.emit('pushNotificationActionPerformed', tap('/store'));
    plugin!.emit('pushNotificationActionPerformed', tap('//elsewhere'));
    expect(opened).toEqual(['/store']);
  });
});
