// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSplash } from '../../src/home/splash';

beforeEach(() => {
  vi.useFakeTimers();
  // The art is still on its way until the test says otherwise.
  vi.spyOn(HTMLImageElement.prototype, 'complete', 'get').mockReturnValue(false);
  document.body.innerHTML = '<div id="boot"><div class="at"><div class="logo"><img alt="FYX" src="data:,"></div></div></div><main id="app"></main>';
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const boot = () => document.getElementById('boot');

describe('createSplash', () => {
  it('adopts the page splash logo and removes the page splash once its own art has loaded', async () => {
    const logo = document.querySelector('#boot img');
    const splash = createSplash(false);
    document.getElementById('app')!.append(splash.el);
    expect(splash.el.classList.contains('adopted')).toBe(true);
    expect(splash.el.querySelector('.splash-logo img')).toBe(logo);
    expect(splash.el.getAttribute('aria-label')).toBe('FYX');
    splash.el.querySelector('img.bg')!.dispatchEvent(new Event('load'));
    expect(boot()).not.toBeNull();
    await vi.advanceTimersByTimeAsync(20);
    expect(boot()).toBeNull();
  });

  it('removes the page splash after 2500 ms when the art never loads', async () => {
    createSplash(false);
    await vi.advanceTimersByTimeAsync(2490);
    expect(boot()).not.toBeNull();
    await vi.advanceTimersByTimeAsync(30);
    expect(boot()).toBeNull();
  });

  it('draws its own logo when there is no page splash', () => {
    boot()!.remove();
    const splash = createSplash(false);
    expect(splash.el.classList.contains('adopted')).toBe(false);
    expect(splash.el.querySelector('.splash-logo img')!.getAttribute('alt')).toBe('FYX');
  });

  it.each([
    [false, 1700, 380],
    [true, 500, 0],
  ])('with reduced motion %s it stays %i ms and fades for %i ms', async (reduced, minimum, fade) => {
    const splash = createSplash(reduced);
    document.getElementById('app')!.append(splash.el);
    let gone = false;
    void splash.finish().then(() => (gone = true));
    await vi.advanceTimersByTimeAsync(minimum - 1);
    expect(splash.el.classList.contains('out')).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(splash.el.classList.contains('out')).toBe(true);
    await vi.advanceTimersByTimeAsync(Math.max(0, fade - 1));
    expect(splash.el.isConnected).toBe(fade === 0 ? false : true);
    await vi.advanceTimersByTimeAsync(1);
    expect(gone).toBe(true);
    expect(splash.el.isConnected).toBe(false);
  });
});
