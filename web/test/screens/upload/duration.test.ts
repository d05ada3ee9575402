// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DURATION_WAIT_MS, measureDuration } from '../../../src/screens/upload';
import { ManualClock } from '../../support/clock';

/** Catches the video element the probe makes and the object URLs it takes and gives back. */
function watchProbe() {
  const made: HTMLVideoElement[] = [];
  const create = document.createElement.bind(document);
  vi.spyOn(document, 'createElement').mockImplementation((tag: string) => {
    const element = create(tag);
    if (tag === 'video') made.push(element as HTMLVideoElement);
    return element;
  });
  const live = new Set<string>();
  let count = 0;
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => {
    const url = `blob:probe/${(count += 1)}`;
    live.add(url);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void live.delete(url));
  return { video: () => made[0]!, live };
}

function answer(video: HTMLVideoElement, event: 'loadedmetadata' | 'error', duration?: number) {
  if (duration !== undefined) Object.defineProperty(video, 'duration', { value: duration, configurable: true });
  video.dispatchEvent(new Event(event));
}

afterEach(() => vi.restoreAllMocks());

describe('measureDuration', () => {
  it.each([
    ['a finite length', 'loadedmetadata', 42.5, 42.5],
    ['an endless stream', 'loadedmetadata', Infinity, null],
    ['an unreadable length', 'loadedmetadata', NaN, null],
    ['a load error', 'error', undefined, null],
  ] as const)('answers %s with %s, muted and detached, releasing the URL', async (_case, event, duration, expected) => {
    const probe = watchProbe();
    const clock = new ManualClock();
    const measured = measureDuration(new Blob(['x']), clock);
    const video = probe.video();
    expect(video.muted).toBe(true);
    expect(video.isConnected).toBe(false);
    expect(probe.live.size).toBe(1);
    answer(video, event, duration);
    expect(await measured).toBe(expected);
    expect(probe.live.size).toBe(0);
    expect(clock.pending).toBe(0);
  });

  it('gives up without an answer after the wait, and ignores a late one', async () => {
    const probe = watchProbe();
    const clock = new ManualClock();
    let settled: number | null | undefined;
    void measureDuration(new Blob(['x']), clock).then((seconds) => (settled = seconds));
    clock.advance(DURATION_WAIT_MS - 1);
    await Promise.resolve();
    expect(settled).toBeUndefined();
    clock.advance(1);
    await Promise.resolve();
    expect(settled).toBeNull();
    expect(probe.live.size).toBe(0);
    answer(probe.video(), 'loadedmetadata', 30);
    await Promise.resolve();
    expect(settled).toBeNull();
  });
});
