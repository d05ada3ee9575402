import { describe, expect, it } from 'vitest';
import { lowerPixelRatio, ResolutionAdapter, Series, skipFrame, type FrameState } from '../../src/view3d/frames';

describe('frame skipping', () => {
  const idle: FrameState = { moving: false, revealing: false, renderRequested: false, reducedMotion: false, sinceRender: 10 };
  it.each<[string, Partial<FrameState>, boolean]>([
    ['idle, drawn 10 ms ago', {}, true],
    ['idle, drawn 33 ms ago (the glow redraws at about 30 fps)', { sinceRender: 33 }, false],
    ['idle with reduced motion, however long ago', { reducedMotion: true, sinceRender: 5000 }, true],
    ['moving', { moving: true }, false],
    ['revealing', { revealing: true, reducedMotion: true }, false],
    ['a render was requested', { renderRequested: true, reducedMotion: true }, false],
  ])('%s: skip %s', (_, change, skip) => {
    expect(skipFrame({ ...idle, ...change })).toBe(skip);
  });
});

describe('frame series', () => {
  it('keeps the newest entries up to its cap', () => {
    const series = new Series(3);
    [1, 2, 3, 4, 5].forEach((v) => series.push(v));
    expect(series.snapshot()).toEqual([3, 4, 5]);
    series.clear();
    expect(series.length).toBe(0);
  });
});

describe('resolution adaptation', () => {
  const feed = (adapter: ResolutionAdapter, ms: number, n: number) => Array.from({ length: n }, () => adapter.record(ms));

  it('drops on the 90th counted frame when frames average over 22 ms, and starts counting anew', () => {
    const adapter = new ResolutionAdapter();
    const verdicts = feed(adapter, 30, 180);
    expect(verdicts.indexOf(true)).toBe(89);
    expect(verdicts.filter(Boolean)).toHaveLength(2);
    expect(adapter.counted).toBe(0);
  });

  it('keeps the resolution when frames are quick enough', () => {
    expect(feed(new ResolutionAdapter(), 16.7, 90).some(Boolean)).toBe(false);
    expect(feed(new ResolutionAdapter(), 22, 90).some(Boolean)).toBe(false);
  });

  it('counts slow machines whose every frame is over 60 ms', () => {
    expect(feed(new ResolutionAdapter(), 120, 90).at(-1)).toBe(true);
  });

  it('ignores hiccups over 250 ms and clamps long frames so one cannot decide', () => {
    const adapter = new ResolutionAdapter();
    expect(feed(adapter, 400, 200).some(Boolean)).toBe(false);
    expect(adapter.counted).toBe(0);
    // 89 quick frames and one of 250 ms: clamped to 100 ms the mean stays under 22 ms.
    feed(adapter, 16, 89);
    expect(adapter.record(250)).toBe(false);
  });

  it('forgets its count on reset', () => {
    const adapter = new ResolutionAdapter();
    feed(adapter, 30, 89);
    adapter.reset();
    expect(adapter.record(30)).toBe(false);
    expect(adapter.counted).toBe(1);
  });

  it.each([
    [2, 1.5],
    [1.5, 1.125],
    [1.125, 1],
    [1, 1],
  ])('lowers a pixel ratio of %f to %f', (from, to) => {
    expect(lowerPixelRatio(from)).toBe(to);
  });
});
