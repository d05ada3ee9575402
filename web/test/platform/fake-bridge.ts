import { vi } from 'vitest';
import type { SteamSignInApi } from '../../src/platform/desktop';
import type { BridgeEvent, ShellBridge, Unlisten } from '../../src/platform/shell-bridge';

export type Command = (args: Record<string, unknown> | undefined) => unknown;

export interface FakeBridge extends ShellBridge {
  /** Every command the page invoked, in order. */
  invoked: Array<{ cmd: string; args: Record<string, unknown> | undefined }>;
  /** Sends an event to the page's listeners, as the shell would. */
  emit(name: string, payload: unknown): void;
  unlisten: Unlisten;
}

/** Stand-in for the shell: answers each command with its handler's value (a thrown error rejects). */
export function fakeBridge(
  commands: Record<string, Command>,
  listen?: (name: string, handler: (event: BridgeEvent) => void) => Promise<Unlisten>,
): FakeBridge {
  const listeners = new Map<string, Array<(event: BridgeEvent) => void>>();
  const invoked: FakeBridge['invoked'] = [];
  const unlisten: Unlisten = () => {};
  return {
    invoked,
    unlisten,
    core: {
      invoke(cmd, args) {
        invoked.push({ cmd, args });
        const command = commands[cmd];
        if (!command) return Promise.reject(`unknown command ${cmd}`);
        return Promise.resolve().then(() => command(args));
      },
    },
    event: {
      listen:
        listen ??
        ((name, handler) => {
          listeners.set(name, [...(listeners.get(name) ?? []), handler]);
          return Promise.resolve(unlisten);
        }),
    },
    emit(name, payload) {
      for (const handler of listeners.get(name) ?? []) handler({ payload });
    },
  };
}

/** A promise that settles only when the fake clock reaches `ms`. */
export function after<T>(ms: number, value: T): Promise<T> {
  return new Promise((resolve) => setTimeout(() => resolve(value), ms));
}

export const never = (): Promise<never> => new Promise<never>(() => {});

export function commandsOf(bridge: FakeBridge, cmd: string): Array<Record<string, unknown> | undefined> {
  return bridge.invoked.filter((call) => call.cmd === cmd).map((call) => call.args);
}

export const TICKET = { ticket: '0123456789abcdef', id: 7 };

export function desktopInfo(steam: boolean) {
  return { version: '2.0.0', channel: 'direct', git: '0b55753499df', steam, steamAppId: steam ? 480 : null, updater: false };
}

/** A shell that reports Steam, answers the ticket command with `ticket` and holds `pending` as the waiting route. */
export function steamShell(ticket: Command, pending: string | null = null): FakeBridge {
  return fakeBridge({
    fyx_desktop_info: () => desktopInfo(true),
    fyx_take_route: () => pending,
    fyx_steam_ticket: ticket,
    fyx_steam_ticket_done: () => null,
  });
}

/** A Platform API client whose Steam sign-in answers as `signIn` does. */
export function fakeApi(signIn: SteamSignInApi['platformSignIn'] = () => Promise.resolve('signed-in')) {
  return { platformSignIn: vi.fn(signIn) };
}
