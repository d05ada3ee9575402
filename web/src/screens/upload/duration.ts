// A video's length in seconds, read from its metadata without playing or showing it.
import { systemClock, timeout, type Clock } from '../../base/clock';
import { listen } from '../../base/dom';
import { DisposableStore, toDisposable } from '../../base/lifecycle';

export const DURATION_WAIT_MS = 8000;

/** Answers null when the metadata does not load, the length is not finite, or nothing comes in time. */
export function measureDuration(file: Blob, clock: Clock = systemClock): Promise<number | null> {
  return new Promise((resolve) => {
    const owned = new DisposableStore();
    const video = document.createElement('video');
    video.muted = true;
    video.preload = 'metadata';
    const url = URL.createObjectURL(file);
    owned.add(
      toDisposable(() => {
        video.removeAttribute('src');
        video.load();
        URL.revokeObjectURL(url);
      }),
    );
    const settle = (seconds: number | null) => {
      owned.dispose();
      resolve(seconds);
    };
    owned.add(listen(video, 'loadedmetadata', () => settle(Number.isFinite(video.duration) ? video.duration : null)));
    owned.add(listen(video, 'error', () => settle(null)));
    owned.add(timeout(() => settle(null), DURATION_WAIT_MS, clock));
    video.src = url;
  });
}
