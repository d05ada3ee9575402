// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

// The test DOM loads no images; these stay pending until the test fires their events.
const pending = (img: HTMLImageElement) => Object.defineProperty(img, 'complete', { value: false });

async function freshLazy() {
  vi.resetModules();
  return import('../../src/ui/lazy');
}

afterEach(() => vi.useRealTimers());

describe('lazy images', () => {
  it('holds low images until the flush and loads everything after it at once', async () => {
    vi.useFakeTimers();
    const { flushLazyImages, lazyImg } = await freshLazy();
    const held = pending(lazyImg('/a.webp', 'A', 'pic'));
    const urgent = lazyImg('/b.webp', '', '', 'high');
    expect(held.getAttribute('src')).toBeNull();
    expect(held.dataset.src).toBe('/a.webp');
    expect(urgent.getAttribute('src')).toBe('/b.webp');
    expect([held.alt, held.className, held.getAttribute('draggable'), held.getAttribute('decoding')]).toEqual([
      'A',
      'pic',
      'false',
      'async',
    ]);

    let flushed = false;
    void flushLazyImages(1500).then(() => (flushed = true));
    expect(held.getAttribute('src')).toBe('/a.webp');
    expect(held.dataset.src).toBeUndefined();
    expect(lazyImg('/c.webp').getAttribute('src')).toBe('/c.webp');
    await vi.advanceTimersByTimeAsync(1499);
    expect(flushed).toBe(false);
    held.dispatchEvent(new Event('load'));
    await vi.advanceTimersByTimeAsync(0);
    expect(flushed).toBe(true);
  });

  it('stops waiting at the timeout when an image never settles', async () => {
    vi.useFakeTimers();
    const { flushLazyImages, lazyImg } = await freshLazy();
    pending(lazyImg('/never.webp'));
    let flushed = false;
    void flushLazyImages(1500).then(() => (flushed = true));
    await vi.advanceTimersByTimeAsync(1499);
    expect(flushed).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(flushed).toBe(true);
  });
});
