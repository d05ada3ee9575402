// The toast host: achievements from the shell and the screens' plain toasts (`showToast`). A toast
// outlives the screen that raised it, so the host owns every toast's removal timer.
import { art } from '../ui/art';
import { elem } from '../ui/elem';
import { useToastLayer } from '../ui/sheet';

export const ACHIEVEMENT_MS = 3200;

export interface ToastHost {
  el: HTMLElement;
  achievement(title: string, sub?: string, trailing?: string): void;
  dispose(): void;
}

export function createToastHost(): ToastHost {
  const el = elem('div', { class: 'toasts', 'aria-live': 'polite' });
  const timers = new Set<ReturnType<typeof setTimeout>>();
  const hold = (toast: HTMLElement, durationMs: number): void => {
    el.append(toast);
    const timer = setTimeout(() => {
      timers.delete(timer);
      toast.remove();
    }, durationMs);
    timers.add(timer);
  };
  const plainToasts = useToastLayer({ hold });
  return {
    el,
    achievement(title, sub, trailing) {
      const toast = elem(
        'div',
        { class: 'qx-ach', role: 'status' },
        elem('img', { src: art.medal, alt: '', draggable: 'false' }),
        elem('span', { class: 'txt' }, elem('b', null, title), sub ? elem('small', null, sub) : null),
        trailing ? elem('em', null, trailing) : null,
      );
      hold(toast, ACHIEVEMENT_MS);
    },
    dispose() {
      plainToasts.dispose();
      for (const timer of timers) clearTimeout(timer);
      timers.clear();
      el.replaceChildren();
    },
  };
}
