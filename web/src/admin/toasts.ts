// Short messages in a live region; failures stay a little longer.
import { timeout } from '../base/clock';
import { elem } from '../ui/elem';
import type { Tone } from './widgets';

export function createToasts(): { el: HTMLElement; show(text: string, tone?: Tone): void } {
  const el = elem('div', { class: 'adm-toasts', role: 'status' });
  return {
    el,
    show(text, tone = 'ok') {
      const toast = elem('div', { class: `adm-toast ${tone}` }, text);
      el.append(toast);
      timeout(() => toast.remove(), tone === 'bad' ? 7000 : 3500);
    },
  };
}
