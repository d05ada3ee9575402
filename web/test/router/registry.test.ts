// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { toDisposable } from '../../src/base/lifecycle';
import type { ScreenFactory, ShellContext } from '../../src/router/registry';
import type { TabRoute } from '../../src/router/route';

async function freshRegistry() {
  vi.resetModules();
  return import('../../src/router/registry');
}

const factory = (name: string): ScreenFactory => () => ({ el: Object.assign(document.createElement('div'), { id: name }) });

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('resolveScreen', () => {
  it('prefers a loader, then keeps what it loaded', async () => {
    const registry = await freshRegistry();
    const placeholder = factory('placeholder');
    const real = factory('real');
    const loader = vi.fn(async () => real);
    registry.registerScreen('store', placeholder);
    registry.registerScreenLoader('store', loader);
    expect(await registry.resolveScreen('store')).toBe(real);
    expect(await registry.resolveScreen('store')).toBe(real);
    expect(loader).toHaveBeenCalledTimes(1);
  });

  it('keeps a failed loader so the next visit loads again', async () => {
    const registry = await freshRegistry();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const real = factory('real');
    const failure = new TypeError('Failed to fetch dynamically imported module: http://127.0.0.1/assets/store-x.js');
    const loader = vi.fn<() => Promise<ScreenFactory>>().mockRejectedValueOnce(failure).mockResolvedValueOnce(real);
    registry.registerScreen('store', factory('placeholder'));
    registry.registerScreenLoader('store', loader);
    await expect(registry.resolveScreen('store')).rejects.toBe(failure);
    expect(errors).toHaveBeenCalledWith('[screen] chunk failed', 'store', failure);
    expect(await registry.resolveScreen('store')).toBe(real);
  });

  it('answers nothing for an unknown id', async () => {
    const registry = await freshRegistry();
    expect(await registry.resolveScreen('invite')).toBeUndefined();
  });
});

describe('prefetchScreens', () => {
  it('runs the listed loaders at idle time without changing the registry', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('requestIdleCallback', undefined);
    const registry = await freshRegistry();
    const hero = vi.fn(async () => factory('hero'));
    const store = vi.fn(async () => factory('store'));
    const failing = vi.fn(async (): Promise<ScreenFactory> => {
      throw new Error('offline');
    });
    registry.registerScreenLoader('hero', hero);
    registry.registerScreenLoader('store', store);
    registry.registerScreenLoader('discover', failing);
    registry.prefetchScreens();
    expect(hero).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(2500);
    expect(hero).toHaveBeenCalledTimes(1);
    expect(failing).toHaveBeenCalledTimes(1);
    expect(store).not.toHaveBeenCalled();
    // The loader is still the registry's way to the screen.
    await registry.resolveScreen('hero');
    expect(hero).toHaveBeenCalledTimes(2);
    vi.unstubAllGlobals();
  });

  it('runs nothing once disposed before its time', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('requestIdleCallback', undefined);
    const registry = await freshRegistry();
    const hero = vi.fn(async () => factory('hero'));
    registry.registerScreenLoader('hero', hero);
    registry.prefetchScreens().dispose();
    await vi.advanceTimersByTimeAsync(5000);
    expect(hero).not.toHaveBeenCalled();
    vi.unstubAllGlobals();
  });
});

describe('createScreen', () => {
  const shared = {} as ShellContext;
  const route: TabRoute = { name: 'tab', id: 'store', rest: [] };

  it("releases the screen's store after the screen's own destroy", async () => {
    const registry = await freshRegistry();
    const order: string[] = [];
    const screen = registry.createScreen(
      (ctx) => {
        ctx.disposables.add(toDisposable(() => order.push('store')));
        return { el: document.createElement('div'), destroy: () => void order.push('screen') };
      },
      shared,
      route,
    );
    screen.destroy();
    expect(order).toEqual(['screen', 'store']);
  });

  it('marks the screen dead and stops relabelling it once destroyed', async () => {
    const registry = await freshRegistry();
    const { liveText } = await import('../../src/ui/labels');
    const { setLanguage, t } = await import('../../src/i18n');
    let isAlive = () => false;
    const screen = registry.createScreen(
      (ctx) => {
        isAlive = ctx.isAlive;
        return { el: liveText(document.createElement('h1'), 'common.back') };
      },
      shared,
      route,
    );
    const english = t('common.back');
    expect(isAlive()).toBe(true);
    screen.destroy();
    expect(isAlive()).toBe(false);
    await setLanguage('de');
    expect(t('common.back')).not.toBe(english);
    expect(screen.el.textContent).toBe(english);
  });

  it('releases what a failing factory added before it threw', async () => {
    const registry = await freshRegistry();
    const released = vi.fn();
    const failure = new Error('broken');
    expect(() =>
      registry.createScreen(
        (ctx) => {
          ctx.disposables.add(toDisposable(released));
          throw failure;
        },
        shared,
        route,
      ),
    ).toThrow(failure);
    expect(released).toHaveBeenCalledOnce();
  });
});
