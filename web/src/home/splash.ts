// The splash overlay the shell draws while it boots. It adopts the page splash's logo and sits
// in the same place, so the page splash can go without a visible change.
import { art } from '../ui/art';
import { elem } from '../ui/elem';
import { liveAttr, releaseLabels } from '../ui/labels';

export const SPLASH_MIN_MS = 1700;
export const SPLASH_MIN_REDUCED_MS = 500;
export const SPLASH_FADE_MS = 380;
/** The page splash goes at the latest this long after adoption, even if the art never loads. */
export const BOOT_SPLASH_CAP_MS = 2500;

export interface Splash {
  el: HTMLElement;
  /** Resolves once the splash has been shown long enough, faded and left the page. */
  finish(): Promise<void>;
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

function whenSettled(img: HTMLImageElement, capMs: number): Promise<void> {
  if (img.complete && img.src) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(done, capMs);
    function done(): void {
      clearTimeout(timer);
      img.removeEventListener('load', done);
      img.removeEventListener('error', done);
      resolve();
    }
    img.addEventListener('load', done);
    img.addEventListener('error', done);
  });
}

export function createSplash(reducedMotion: boolean, doc: Document = document): Splash {
  const boot = doc.getElementById('boot');
  const logo =
    boot?.querySelector('img') ?? elem('img', { src: art.logo, alt: 'FYX', fetchpriority: 'high', draggable: 'false' });
  const background = elem('img', { class: 'bg', src: art.splashBg, alt: '', fetchpriority: 'high', draggable: 'false' });
  const el = liveAttr(
    elem(
      'div',
      { class: 'splash', role: 'img' },
      background,
      elem('div', { class: 'at' }, elem('div', { class: 'splash-logo' }, logo, elem('span', { class: 'splash-shine', 'aria-hidden': 'true' }))),
    ),
    'aria-label',
    'splash.alt',
  );
  if (boot) {
    el.classList.add('adopted');
    // The page splash leaves only once this one has its art to show in its place.
    void whenSettled(background, BOOT_SPLASH_CAP_MS).then(() => requestAnimationFrame(() => boot.remove()));
  }
  const created = Date.now();
  const minimum = reducedMotion ? SPLASH_MIN_REDUCED_MS : SPLASH_MIN_MS;
  let finished: Promise<void> | undefined;

  return {
    el,
    finish() {
      finished ??= (async () => {
        await wait(Math.max(0, created + minimum - Date.now()));
        el.classList.add('out');
        if (!reducedMotion) await wait(SPLASH_FADE_MS);
        releaseLabels(el);
        el.remove();
      })();
      return finished;
    },
  };
}
