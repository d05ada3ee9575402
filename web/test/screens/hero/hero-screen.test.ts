// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Me, Profile } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import { setLanguage } from '../../../src/i18n';
import { createScreen, type ShellContext } from '../../../src/router/registry';
import type { Route, TabRoute } from '../../../src/router/route';
import { heroScreen } from '../../../src/screens/hero/hero';
import { clearMe, setMeSource } from '../../../src/ui/state';
import { deferred } from '../../support/doubles';

const me = { ...(examples.me as Me), heroId: 'knight', avatar: { head: '/h.webp', top: '/t.webp', photoState: 'none' } } as Me;
const profile = { ...(examples.profile as Profile), handle: me.handle, level: 7 } as Profile;
const byTestId = (id: string) => document.querySelector<HTMLElement>(`[data-testid="${id}"]`);

async function settled(check: () => boolean): Promise<void> {
  for (let turn = 0; turn < 100 && !check(); turn += 1) await new Promise((resolve) => setTimeout(resolve, 0));
}

function mount(rest: string[], api: Record<string, unknown>) {
  const fullApi = {
    me: vi.fn(async () => me),
    profile: vi.fn(async () => profile),
    conversations: async () => [],
    games: async () => [],
    notifications: async () => [],
    heroes: async () => [{ id: 'knight' }, { id: 'robot' }],
    inventory: async () => [],
    ...api,
  };
  setMeSource(fullApi as never);
  const routes: Route[] = [];
  const shared = { api: fullApi, navigate: (route: Route) => routes.push(route) } as unknown as ShellContext;
  const route: TabRoute = { name: 'tab', id: 'hero', rest };
  const screen = createScreen(heroScreen, shared, route);
  document.body.append(screen.el);
  return { api: fullApi, routes, destroy: screen.destroy };
}

beforeEach(() => clearMe());
afterEach(async () => {
  document.body.replaceChildren();
  await setLanguage('en');
});

describe('hero hub', () => {
  it('loads afresh when the language changes, and not after it is destroyed', async () => {
    const { api, destroy } = mount([], {});
    await settled(() => byTestId('hero-line') !== null);
    expect(byTestId('hero-line')!.textContent).toBe('Hero: Knight · Level 7');
    await setLanguage('de');
    await settled(() => byTestId('hero-line')?.textContent === 'Hero: Ritter · Level 7');
    expect(byTestId('hero-line')!.textContent).toBe('Hero: Ritter · Level 7');
    expect(api.me).toHaveBeenCalledTimes(2);
    destroy();
    await setLanguage('en');
    expect(api.me).toHaveBeenCalledTimes(2);
  });

  it('draws nothing for a load that ends after the screen is gone', async () => {
    const held = deferred<Profile>();
    const { api, destroy } = mount([], { profile: vi.fn(() => held.promise) });
    await settled(() => api.profile.mock.calls.length > 0);
    destroy();
    held.resolve(profile);
    await settled(() => false);
    expect(byTestId('hero-id')).toBeNull();
    expect(byTestId('skeleton')).not.toBeNull();
  });
});

describe('hero picker', () => {
  it.each([
    ['an unchanged mount is not sent', [{ itemId: 'mount_unicorn', source: 'daily', equipped: true, at: 0 }], 'robot', []],
    ['a changed mount is sent', [{ itemId: 'mount_unicorn', source: 'daily', equipped: true, at: 0 }], 'mount-none', [[null]]],
  ])('%s', async (_, inventory, click, equips) => {
    const pickHero = vi.fn(async (heroId: string) => ({ ...me, heroId }));
    const equipMount = vi.fn(async () => ({}));
    const { routes } = mount(['pick'], { inventory: async () => inventory, pickHero, equipMount });
    await settled(() => byTestId('hero-choose') !== null);
    byTestId(click.startsWith('mount') ? click : `hero-${click}`)!.click();
    byTestId('hero-choose')!.click();
    await settled(() => routes.length > 0);
    expect(pickHero).toHaveBeenCalledTimes(1);
    expect(equipMount.mock.calls).toEqual(equips);
    expect(routes).toEqual([{ name: 'tab', id: 'hero', rest: [] }]);
  });
});
