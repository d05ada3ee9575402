// Deferred images: pictures created during boot wait until the honeycomb has drawn its first
// frame, so they never compete with it. After the one flush every image loads at once.
import { raceTimeout } from '../base/clock';
import { elem } from './elem';

export type ImagePriority = 'low' | 'high';

let flushed = false;
const queue: HTMLImageElement[] = [];

export function lazyImg(src: string, alt = '', className = '', priority: ImagePriority = 'low'): HTMLImageElement {
  const img = elem('img', { alt, class: className, draggable: 'false', decoding: 'async' });
  if (priority === 'low' && !flushed) {
    img.dataset.src = src;
    queue.push(img);
  } else {
    img.src = src;
  }
  return img;
}

function settled(img: HTMLImageElement): Promise<void> {
  return new Promise((resolve) => {
    img.addEventListener('load', () => resolve(), { once: true });
    img.addEventListener('error', () => resolve(), { once: true });
  });
}

/** Releases the held images; resolves when all have loaded or failed, or after `timeoutMs`. */
export function flushLazyImages(timeoutMs = 1500): Promise<void> {
  flushed = true;
  const waits = queue.splice(0).map((img) => {
    const done = settled(img);
    img.src = img.dataset.src ?? '';
    delete img.dataset.src;
    return img.complete ? Promise.resolve() : done;
  });
  return raceTimeout(Promise.all(waits), timeoutMs, undefined).then(() => undefined);
}
