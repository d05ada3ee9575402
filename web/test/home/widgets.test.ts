// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../src/i18n';
import { createNavBar } from '../../src/home/nav';
import { createOfflineLayer } from '../../src/home/offline';
import { createToastHost } from '../../src/home/toasts';
import { showToast } from '../../src/ui/sheet';
import { createQuestBar } from '../../src/home/quests';
import { createSkipLink } from '../../src/home/skip';
import { createTopBar } from '../../src/home/topbar';

afterEach(() => setLanguage('en'));

describe('top bar', () => {
  it('shows 0 before the first wallet and redraws numbers and labels on a language change', async () => {
    const bar = createTopBar();
    const coins = bar.el.querySelector('[data-testid="coins"]')!;
    expect(coins.textContent).toBe('0');
    bar.setWallet({ coins: 12450, gems: 320 });
    expect(coins.textContent).toBe('12,450');
    await setLanguage('tr');
    expect(coins.textContent).toBe('12.450');
    expect(bar.el.querySelector('[data-testid="make"]')!.textContent).not.toBe('Make Game');
    bar.dispose();
    await setLanguage('en');
    expect(coins.textContent).toBe('12.450');
  });

  it('links gems to the store, make and publish to their tabs, with labels for readers', () => {
    const bar = createTopBar();
    const link = (id: string) => bar.el.querySelector(`[data-testid="${id}"]`)!;
    expect(link('gems').getAttribute('href')).toBe('#/store');
    expect(link('gems').hasAttribute('aria-label')).toBe(false);
    expect(link('gems').textContent).toBe('Gem shop0+');
    expect(link('coins').getAttribute('aria-label')).toBe('Coins');
    expect(link('make').getAttribute('href')).toBe('#/make');
    expect(link('publish').getAttribute('href')).toBe('#/publish');
    expect(link('publish').getAttribute('title')).toBe('Publish game');
  });
});

describe('quest bar', () => {
  it('links into the missions tab and shows the daily dot and events only when asked', () => {
    const bar = createQuestBar();
    const link = (id: string) => bar.el.querySelector<HTMLElement>(`[data-testid="${id}"]`)!;
    expect(['quest-daily', 'quest-missions', 'quest-events'].map((id) => link(id).getAttribute('href'))).toEqual([
      '#/missions/daily',
      '#/missions',
      '#/missions/events',
    ]);
    expect(link('daily-dot').hidden).toBe(true);
    bar.setDailyReady(true);
    bar.setEvents(true);
    expect(link('daily-dot').hidden).toBe(false);
    expect(link('quest-events').classList.contains('live')).toBe(true);
  });
});

describe('navigation', () => {
  it('calls the play handler on click and Space unless disabled, never following the link', () => {
    const nav = createNavBar();
    const handler = vi.fn();
    nav.onPlay(handler);
    const play = nav.el.querySelector<HTMLElement>('[data-testid="nav-play"]')!;
    const click = new MouseEvent('click', { cancelable: true });
    play.dispatchEvent(click);
    play.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', cancelable: true }));
    expect(click.defaultPrevented).toBe(true);
    expect(handler).toHaveBeenCalledTimes(2);
    nav.setPlayEnabled(false);
    expect(play.getAttribute('aria-disabled')).toBe('true');
    play.click();
    expect(handler).toHaveBeenCalledTimes(2);
  });

  it('marks one tile at a time', () => {
    const nav = createNavBar();
    const tile = (id: string) => nav.el.querySelector(`[data-testid="nav-${id}"]`)!;
    nav.setActive('hero');
    expect([tile('discover').className, tile('hero').className]).toEqual(['tile', 'tile on']);
    expect(tile('hero').getAttribute('aria-current')).toBe('page');
    nav.setActive(null);
    expect(nav.el.querySelector('.on, [aria-current]')).toBeNull();
  });
});

describe('skip link', () => {
  it.each([
    ['tab', 'screens'],
    ['home', 'petek'],
  ])('in the %s view moves focus to the %s', (view, target) => {
    const root = document.createElement('main');
    const screens = Object.assign(document.createElement('div'), { tabIndex: -1 });
    const petek = Object.assign(document.createElement('div'), { tabIndex: 0 });
    root.setAttribute('data-view', view);
    root.append(screens, petek);
    document.body.append(root);
    const skip = createSkipLink(root, { screens, petek });
    root.prepend(skip);
    expect(skip.textContent).toBe('Skip to content');
    skip.click();
    expect(document.activeElement).toBe(target === 'screens' ? screens : petek);
    root.remove();
  });
});

describe('offline overlay', () => {
  it('while it shows, is a labelled dialog holding the focus over inert layers, and gives both back when it hides', () => {
    const root = document.createElement('main');
    const petek = Object.assign(document.createElement('button'), { textContent: 'cell' });
    const already = document.createElement('div');
    already.inert = true;
    const toasts = document.createElement('div');
    toasts.setAttribute('aria-live', 'polite');
    const overlay = createOfflineLayer({ downloadedGames: () => undefined, navigate: vi.fn() });
    root.append(petek, already, toasts, overlay.el);
    document.body.append(root);
    petek.focus();

    overlay.show();
    const dialog = overlay.el;
    expect(dialog.getAttribute('role')).toBe('dialog');
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(document.getElementById(dialog.getAttribute('aria-labelledby')!)!.textContent).toBe('No connection');
    expect(document.activeElement).toBe(dialog.querySelector('[data-testid="offline-retry"]'));
    expect([petek.inert, already.inert, toasts.inert]).toEqual([true, true, false]);

    overlay.hide();
    expect(overlay.visible()).toBe(false);
    // Only what the overlay made inert comes back.
    expect([petek.inert, already.inert, toasts.inert]).toEqual([false, true, false]);
    expect(document.activeElement).toBe(petek);
    overlay.dispose();
    root.remove();
  });
});

describe('toast host', () => {
  it('takes the plain toasts and owns their removal: disposing it leaves no timer behind', () => {
    vi.useFakeTimers();
    try {
      const host = createToastHost();
      showToast('Link copied', 1000);
      expect(host.el.querySelector('.qx-toast')?.textContent).toBe('Link copied');
      vi.advanceTimersByTime(1000);
      expect(host.el.children).toHaveLength(0);
      showToast('Saved');
      host.achievement('Well done');
      expect(vi.getTimerCount()).toBe(2);
      host.dispose();
      expect(vi.getTimerCount()).toBe(0);
      expect(host.el.children).toHaveLength(0);
      // Once the host is gone, toasts no longer go to it.
      showToast('Later');
      expect(host.el.children).toHaveLength(0);
    } finally {
      vi.useRealTimers();
    }
  });
});
