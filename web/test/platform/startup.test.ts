// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { desktopStartup } from '../../src/platform/desktop';
import { BRIDGE_GLOBAL } from '../../src/platform/shell-bridge';
import { after, commandsOf, desktopInfo, fakeApi, fakeBridge, steamShell, TICKET } from './fake-bridge';
import { useFakeClock } from './fake-clock';

useFakeClock();
beforeEach(() => {
  location.hash = '';
});

describe('desktopStartup', () => {
  it('answers "no-steam" at once in a plain browser, touching nothing', async () => {
    const invoke = vi.fn(() => Promise.resolve(null));
    vi.stubGlobal(BRIDGE_GLOBAL, { core: { invoke } }); // no event member: not the shell's bridge
    const client = fakeApi();
    await expect(desktopStartup(client)).resolves.toBe('no-steam');
    await vi.advanceTimersByTimeAsync(10_000);
    expect(invoke).not.toHaveBeenCalled();
    expect(client.platformSignIn).not.toHaveBeenCalled();
  });

  it.each([
    ['an API without platform sign-in', {}],
    ['an API with platform sign-in', fakeApi()],
  ])('with a shell without Steam and %s, answers "no-steam" and applies the waiting route', async (_, client) => {
    const bridge = fakeBridge({ fyx_desktop_info: () => desktopInfo(false), fyx_take_route: () => '#/messages/abc' });
    vi.stubGlobal(BRIDGE_GLOBAL, bridge);
    await expect(desktopStartup(client)).resolves.toBe('no-steam');
    await vi.advanceTimersByTimeAsync(0);
    expect(location.hash).toBe('#/messages/abc');
    expect(commandsOf(bridge, 'fyx_steam_ticket')).toEqual([]);
  });

  it('applies routes from later events to the location hash', async () => {
    const bridge = fakeBridge({ fyx_take_route: () => null });
    vi.stubGlobal(BRIDGE_GLOBAL, bridge);
    await desktopStartup({});
    await vi.advanceTimersByTimeAsync(0);
    bridge.emit('fyx-route', '#/store');
    expect(location.hash).toBe('#/store');
    bridge.emit('fyx-route', '#/store/../../admin');
    expect(location.hash).toBe('#/store');
  });

  it('signs in with Steam when the ticket comes within 8000 ms', async () => {
    const bridge = steamShell(() => after(1000, TICKET), '#/store');
    vi.stubGlobal(BRIDGE_GLOBAL, bridge);
    const client = fakeApi();
    const outcome = desktopStartup(client);
    await vi.advanceTimersByTimeAsync(1000);
    await expect(outcome).resolves.toBe('signed-in');
    expect(client.platformSignIn).toHaveBeenCalledExactlyOnceWith('steam', { ticket: TICKET.ticket });
    expect(commandsOf(bridge, 'fyx_steam_ticket_done')).toEqual([{ id: TICKET.id }]);
    expect(location.hash).toBe('#/store');
  });

  it.each([
    ['succeeds', () => Promise.resolve('signed-in' as const)],
    ['fails', () => Promise.reject(new Error('ticket expired'))],
  ])('boots as a guest after 8000 ms and still sends a late ticket, which %s, then releases it', async (_, signIn) => {
    const bridge = steamShell(() => after(10_000, TICKET), '#/store');
    vi.stubGlobal(BRIDGE_GLOBAL, bridge);
    const client = fakeApi(signIn);
    let outcome: string | undefined;
    void desktopStartup(client).then((value) => (outcome = value));

    await vi.advanceTimersByTimeAsync(8000);
    expect(outcome).toBe('guest');
    expect(location.hash).toBe('#/store'); // routes are handed over right after the race
    expect(client.platformSignIn).not.toHaveBeenCalled();

    await vi.advanceTimersByTimeAsync(2000);
    expect(client.platformSignIn).toHaveBeenCalledExactlyOnceWith('steam', { ticket: TICKET.ticket });
    expect(commandsOf(bridge, 'fyx_steam_ticket_done')).toEqual([{ id: TICKET.id }]);
  });

  it('keeps the current route when the page refuses the hash', async () => {
    vi.stubGlobal('location', {
      set hash(_: string) {
        throw new Error('refused');
      },
    });
    const bridge = fakeBridge({ fyx_take_route: () => '#/store' });
    vi.stubGlobal(BRIDGE_GLOBAL, bridge);
    await expect(desktopStartup({})).resolves.toBe('no-steam');
    await vi.advanceTimersByTimeAsync(0);
    // Listening goes on: the next event is still handled.
    bridge.emit('fyx-route', '#/hero');
    await vi.advanceTimersByTimeAsync(0);
    expect(commandsOf(bridge, 'fyx_take_route')).toHaveLength(2);
  });
});
