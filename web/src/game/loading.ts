// The loading overlay over a game's frame: backdrop, badge, title, progress and a tip. When the
// game cannot start it turns into the failure panel in place.
import type { LaunchInfo } from '../api/launch';
import { onLanguageChange, t } from '../i18n';
import { art } from '../ui/art';
import { drawCover } from '../ui/cover';
import { elem, icon, setStyle } from '../ui/elem';
import { liveAttr, liveCount, liveText, releaseLabels } from '../ui/labels';
import { safeImageUrl } from '../ui/url';

/** What the simulated backend adds to a launch, for this overlay. */
export type ScreenLaunch = LaunchInfo & { sizeMb?: number; coverUrl?: string | null; achievements?: number };

export interface FailureSpec {
  titleKey: string;
  textKey: string;
  retry: (() => void) | null;
  onHome: () => void;
}

export interface LoadingOverlay {
  readonly el: HTMLElement;
  dress(launch: ScreenLaunch): void;
  progress(p: number): void;
  fail(spec: FailureSpec): void;
  dispose(): void;
}

/** Pixels across the picture's tiny copy, and across the backdrop it is smoothly enlarged into. */
const THUMB_SIZE = 32;
const BACKDROP_SIZE = 192;
/** How far the enlarged copy reaches past the edges, so that the blur never pulls in emptiness. */
const EDGE = 12;
/** Offsets of the blur's draws: the centre and two rings (one pixel of the copy spans about 7 of the backdrop). */
const BLUR_TAPS: ReadonlyArray<readonly [number, number]> = [
  [0, 0],
  ...[4, 8].flatMap((r) => Array.from({ length: 8 }, (_, k) => [r * Math.cos((k * Math.PI) / 4), r * Math.sin((k * Math.PI) / 4)] as const)),
];

/**
 * The blurred, darkened backdrop: a tiny copy of the picture enlarged with smoothing (the browser
 * scales the result up the rest of the way). A CSS blur would be worked out again on every repaint
 * of the progress bar above it, over the whole window, which a web view painting without the GPU
 * feels in every game it opens.
 */
function blurredBackdrop(): { el: HTMLCanvasElement; show(url: string | null): void } {
  const el = elem('canvas', { class: 'gl-backdrop', 'aria-hidden': 'true', width: BACKDROP_SIZE, height: BACKDROP_SIZE });
  const ctx = el.getContext('2d');
  let wanted: string | null = null;
  const paint = (image: HTMLImageElement) => {
    if (!ctx) return;
    const thumb = document.createElement('canvas');
    thumb.width = thumb.height = THUMB_SIZE;
    const thumbCtx = thumb.getContext('2d');
    if (thumbCtx) drawCover(thumbCtx, image, THUMB_SIZE, THUMB_SIZE);
    ctx.imageSmoothingQuality = 'high';
    // The enlarged copy drawn again around a disc, each draw weighted to keep a running mean:
    // a blur that softens the copy's pixel steps without canvas filters, which not every web
    // view has.
    BLUR_TAPS.forEach(([dx, dy], i) => {
      ctx.globalAlpha = 1 / (i + 1);
      ctx.drawImage(thumb, dx - EDGE, dy - EDGE, BACKDROP_SIZE + 2 * EDGE, BACKDROP_SIZE + 2 * EDGE);
    });
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgba(0, 0, 0, 0.6)';
    ctx.fillRect(0, 0, BACKDROP_SIZE, BACKDROP_SIZE);
  };
  return {
    el,
    show(url) {
      wanted = url;
      ctx?.clearRect(0, 0, BACKDROP_SIZE, BACKDROP_SIZE);
      if (!url) return;
      const image = new Image();
      image.onload = () => {
        if (wanted === url) paint(image); // else a later picture took its place
      };
      image.src = url;
    },
  };
}

export function loadingOverlay(title: string, iconUrl: string | null): LoadingOverlay {
  const iconSrc = safeImageUrl(iconUrl);
  const backdrop = blurredBackdrop();
  backdrop.show(iconSrc);
  const fill = elem('i', { class: 'gl-fill' });
  const bar = liveAttr(elem('div', { class: 'gl-bar indeterminate', role: 'progressbar', 'aria-valuemin': 0, 'aria-valuemax': 100 }, fill), 'aria-label', 'game.loading');
  const label = liveText(elem('p', { class: 'gl-label' }), 'game.loading');
  const tipText = liveText(elem('p'), 'game.tipText');
  const tip = elem(
    'div',
    { class: 'gl-tip' },
    elem('img', { src: art.medal, alt: '', class: 'gl-medal' }),
    elem('div', null, liveText(elem('b'), 'game.tip'), tipText),
  );
  const heading = elem('h2', { class: 'gl-title' }, title);
  const body = elem(
    'div',
    { class: 'gl-body' },
    elem('div', { class: 'gl-badge' }, iconSrc ? elem('img', { src: iconSrc, alt: '' }) : icon('sports_esports')),
    heading,
    bar,
    label,
    tip,
  );
  const el = elem('div', { class: 'game-overlay game-loading theme-dark', 'data-testid': 'game-loading' }, backdrop.el, body);

  let launch: ScreenLaunch | null = null;
  let shown: number | null = null;
  const drawLabel = () => {
    if (shown === null) return;
    const size = launch?.sizeMb;
    label.textContent =
      size !== undefined && size > 0
        ? t('game.loadingMb', { done: Math.round(shown * size), total: Math.round(size) })
        : `${t('game.loading')} · ${Math.round(shown * 100)}%`;
  };
  const languageWatch = onLanguageChange(drawLabel);

  return {
    el,
    dress(next) {
      launch = next;
      const cover = safeImageUrl(next.coverUrl ?? null) ?? safeImageUrl(next.iconUrl);
      if (cover && cover !== iconSrc) backdrop.show(cover);
      if (next.achievements) {
        releaseLabels(tipText);
        liveCount(tipText, 'game.tipAchievements', next.achievements);
      }
      drawLabel();
    },
    progress(p) {
      shown = Math.min(1, Math.max(0, p));
      const percent = Math.round(shown * 100);
      bar.classList.remove('indeterminate');
      bar.setAttribute('aria-valuenow', String(percent));
      setStyle(fill, { width: `${percent}%` });
      releaseLabels(label);
      drawLabel();
    },
    fail({ titleKey, textKey, retry, onHome }) {
      languageWatch.dispose();
      releaseLabels(bar);
      releaseLabels(label);
      releaseLabels(tip);
      bar.remove();
      label.remove();
      tip.remove();
      el.classList.add('failed');
      const home = elem(
        'button',
        { class: retry ? 'qx-btn' : 'qx-btn primary', type: 'button', 'data-testid': 'game-home', onclick: () => onHome() },
        icon('arrow_back'),
        liveText(elem('span'), 'game.backHome'),
      );
      const again =
        retry &&
        elem(
          'button',
          { class: 'qx-btn primary', type: 'button', 'data-testid': 'retry', onclick: () => retry() },
          icon('refresh'),
          liveText(elem('span'), 'game.retry'),
        );
      body.setAttribute('role', 'alert');
      body.append(
        liveText(elem('b', { class: 'gl-fail-title' }), titleKey),
        liveText(elem('p', { class: 'gl-fail-text' }), textKey),
        elem('div', { class: 'gl-actions' }, again, home),
      );
      (again ?? home).focus();
    },
    dispose() {
      languageWatch.dispose();
      releaseLabels(el);
      el.remove();
    },
  };
}
