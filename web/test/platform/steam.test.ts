import { describe, expect, it, vi } from 'vitest';
import { steamSignIn, type SteamSignInApi } from '../../src/platform/desktop';
import { after, commandsOf, desktopInfo, fakeApi, fakeBridge, never, steamShell, TICKET, type Command } from './fake-bridge';
import { useFakeClock, warnings } from './fake-clock';

const FAILED = '[desktop] steam sign-in failed, staying a guest';
const refused = Object.assign(new Error('ticket refused'), { code: 'VALIDATION_FAILED' });
const bare = new Error('socket closed');

useFakeClock();

describe('steamSignIn', () => {
  it.each<[string, Command, SteamSignInApi['platformSignIn'], string, unknown[][]]>([
    ['signs in with the ticket', () => TICKET, () => Promise.resolve('signed-in'), 'signed-in', []],
    ['passes on an existing sign-in', () => TICKET, () => Promise.resolve('already'), 'already', []],
    ['stays a guest when the server refuses', () => TICKET, () => Promise.reject(refused), 'guest', [[FAILED, 'VALIDATION_FAILED']]],
    ['stays a guest when sign-in throws an error without code', () => TICKET, () => { throw bare; }, 'guest', [[FAILED, bare]]],
  ])('%s, and releases the ticket once', async (_, ticket, signIn, outcome, expectedWarnings) => {
    const bridge = steamShell(ticket);
    const client = fakeApi(signIn);
    await expect(steamSignIn(client, bridge)).resolves.toBe(outcome);
    expect(client.platformSignIn).toHaveBeenCalledExactlyOnceWith('steam', { ticket: TICKET.ticket });
    await vi.advanceTimersByTimeAsync(0);
    expect(commandsOf(bridge, 'fyx_steam_ticket_done')).toEqual([{ id: TICKET.id }]);
    expect(warnings()).toEqual(expectedWarnings);
  });

  it.each<[string, Command]>([
    ['refused by the shell', () => { throw 'STEAM_CLIENT_UNAVAILABLE'; }],
    ['empty', () => null],
    ['without an id', () => ({ ticket: TICKET.ticket })],
    ['with an id beyond 32 bits', () => ({ ...TICKET, id: 4294967296 })],
    ['with a ticket that is no text', () => ({ ...TICKET, ticket: 123 })],
  ])('stays a guest without sign-in or release when the ticket is %s', async (_, ticket) => {
    const bridge = steamShell(ticket);
    const client = fakeApi();
    await expect(steamSignIn(client, bridge)).resolves.toBe('guest');
    await vi.advanceTimersByTimeAsync(5000);
    expect(client.platformSignIn).not.toHaveBeenCalled();
    expect(commandsOf(bridge, 'fyx_steam_ticket_done')).toEqual([]);
  });

  it('logs a refused ticket once as "[native]"', async () => {
    await steamSignIn(fakeApi(), steamShell(() => { throw 'STEAM_CLIENT_UNAVAILABLE'; }));
    expect(warnings()).toEqual([['[native]', 'STEAM_CLIENT_UNAVAILABLE']]);
  });

  it('stays a guest when the ticket outlasts 15000 ms', async () => {
    const client = fakeApi();
    const outcome = steamSignIn(client, steamShell(() => after(20_000, TICKET)));
    await vi.advanceTimersByTimeAsync(15_000);
    await expect(outcome).resolves.toBe('guest');
    await vi.advanceTimersByTimeAsync(5000);
    expect(client.platformSignIn).not.toHaveBeenCalled();
  });

  it.each<[string, ReturnType<typeof fakeBridge> | undefined]>([
    ['no bridge', undefined],
    ['a shell without Steam', fakeBridge({ fyx_desktop_info: () => desktopInfo(false), fyx_steam_ticket: () => TICKET })],
    ['a shell whose info fails', fakeBridge({ fyx_steam_ticket: () => TICKET })],
    ['a shell whose info is malformed', fakeBridge({ fyx_desktop_info: () => ({ steam: true }), fyx_steam_ticket: () => TICKET })],
  ])('answers "no-steam" with %s and asks for no ticket', async (_, bridge) => {
    const client = fakeApi();
    await expect(steamSignIn(client, bridge)).resolves.toBe('no-steam');
    expect(bridge ? commandsOf(bridge, 'fyx_steam_ticket') : []).toEqual([]);
    expect(client.platformSignIn).not.toHaveBeenCalled();
  });

  it('does not wait for the release, whose failure changes nothing', async () => {
    for (const release of [never, () => Promise.reject('bad id')]) {
      const bridge = fakeBridge({
        fyx_desktop_info: () => desktopInfo(true),
        fyx_steam_ticket: () => TICKET,
        fyx_steam_ticket_done: release,
      });
      await expect(steamSignIn(fakeApi(), bridge)).resolves.toBe('signed-in');
    }
    await vi.advanceTimersByTimeAsync(5000);
    expect(warnings()).toEqual([['[native]', 'bad id']]);
  });
});
