// The loading overlay over a game's frame: backdrop, badge, title, progress and a tip. When the
// game cannot start it turns into the failure panel in place.
import type { LaunchInfo } from '../api/launch';
import { onLanguageChange, t } from '../i18n';
import { art } from '../ui/art';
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

function setBackdrop(backdrop: HTMLElement, url: string | null): void {
  setStyle(backdrop, { 'background-image': url ? `url("${url}")` : null });
}

export function loadingOverlay(title: string, iconUrl: string | null): LoadingOverlay {
  const iconSrc = safeImageUrl(iconUrl);
  const backdrop = elem('div', { class: 'gl-backdrop', 'aria-hidden': 'true' });
  setBackdrop(backdrop, iconSrc);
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
  const el = elem('div', { class: 'game-overlay game-loading theme-dark', 'data-testid': 'game-loading' }, backdrop, body);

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
      if (cover && cover !== iconSrc) setBackdrop(backdrop, cover);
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
