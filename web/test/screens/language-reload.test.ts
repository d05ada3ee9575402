// @vitest-environment happy-dom
// Screens whose loaded content carries texts of the moment load again when the language changes.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PlatformApi } from '../../src/api/http';
import { apiHandle } from '../../src/api/select';
import { setLanguage } from '../../src/i18n';
import { createScreen, type ScreenFactory, type ShellContext } from '../../src/router/registry';
import type { TabRoute } from '../../src/router/route';
import { publishScreen } from '../../src/screens/publish/publish';
import { userScreen } from '../../src/screens/user/user';
import { simulated } from '../mock/harness';

const until = (done: () => boolean) => vi.waitFor(() => expect(done()).toBe(true), { timeout: 3000 });

const screens: { destroy: () => void }[] = [];

afterEach(async () => {
  for (const screen of screens.splice(0)) screen.destroy();
  await setLanguage('en');
});

describe.each<[string, ScreenFactory, TabRoute, 'profile' | 'myGames', string, string]>([
  ['a profile', userScreen, { name: 'tab', id: 'user', rest: ['sample_a'] }, 'profile', '.user-stats', 'Folge ich'],
  ['publish', publishScreen, { name: 'tab', id: 'publish', rest: [] }, 'myGames', '[data-testid="publish-form"]', 'Spiel'],
])('%s', (_name, factory, route, call, where, german) => {
  it('loads again in the new language, and not after it was left', async () => {
    const { api: backend } = simulated();
    const load = vi.fn(backend[call] as (...args: never[]) => unknown);
    const api = { ...backend, [call]: load } as PlatformApi;
    apiHandle.set(api);
    const shared = { api, navigate: vi.fn(), openGame: vi.fn() } as unknown as ShellContext;
    const screen = createScreen(factory, shared, route);
    screens.push(screen);
    document.body.replaceChildren(screen.el);
    await until(() => load.mock.calls.length === 1 && !!screen.el.querySelector(where)?.textContent);

    await setLanguage('de');
    await until(() => load.mock.calls.length === 2 && screen.el.querySelector(where)!.textContent!.includes(german));

    screen.destroy();
    await setLanguage('fr');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(load).toHaveBeenCalledTimes(2);
  });
});
