// The landscape prompt: a landscape game on a phone held upright waits here until the phone is
// turned (or the player goes back).
import { listen } from '../base/dom';
import { DisposableStore } from '../base/lifecycle';
import type { Orientation } from '../contract';
import { elem, icon } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';
import { safeImageUrl } from '../ui/url';

/** Narrow portrait windows cannot show a landscape game. */
export function needsLandscape(orientation: Orientation, width: number, height: number): boolean {
  return orientation === 'landscape' && height > width && width < 600;
}

export interface LandscapePromptOptions {
  title: string;
  iconUrl: string | null;
  orientation: Orientation;
  onBack(): void;
  window?: Window;
}

export interface LandscapePrompt {
  readonly el: HTMLElement;
  /** Resolves true once the window is turned; false when the prompt is ended first. */
  readonly turned: Promise<boolean>;
  end(): void;
}

const chip = (iconName: string, key: string) => elem('span', { class: 'rt-chip' }, icon(iconName), liveText(elem('span'), key));

export function landscapePrompt({ title, iconUrl, orientation, onBack, window: win = window }: LandscapePromptOptions): LandscapePrompt {
  const iconSrc = safeImageUrl(iconUrl);
  const el = elem(
    'div',
    { class: 'game-overlay game-rotate theme-dark', 'data-testid': 'game-rotate' },
    elem(
      'a',
      {
        class: 'rt-back',
        href: '#/',
        'data-testid': 'rotate-back',
        onclick: (event: Event) => {
          event.preventDefault();
          onBack();
        },
      },
      icon('arrow_back'),
      liveText(elem('span'), 'rotate.back'),
    ),
    elem(
      'div',
      { class: 'rt-card' },
      iconSrc ? elem('img', { src: iconSrc, alt: '', class: 'rt-icon' }) : null,
      elem('b', { class: 'rt-name' }, title),
      elem('div', { class: 'rt-chips' }, chip('stay_current_landscape', 'rotate.landscape'), chip('touch_app', 'rotate.touch'), chip('sports_esports', 'rotate.gamepad')),
    ),
    elem('div', { class: 'rt-phone', 'aria-hidden': 'true' }, icon('screen_rotation')),
    liveText(elem('h2', { class: 'rt-title' }), 'rotate.title'),
    liveText(elem('p', { class: 'rt-text' }), 'rotate.text'),
  );

  const store = new DisposableStore();
  let settle!: (turned: boolean) => void;
  const turned = new Promise<boolean>((resolve) => (settle = resolve));
  const end = (result: boolean) => {
    if (store.isDisposed) return;
    store.dispose();
    releaseLabels(el);
    el.remove();
    settle(result);
  };
  const check = () => {
    if (!needsLandscape(orientation, win.innerWidth, win.innerHeight)) end(true);
  };
  store.add(listen(win, 'resize', check));
  store.add(listen(win, 'orientationchange', check));
  return { el, turned, end: () => end(false) };
}
