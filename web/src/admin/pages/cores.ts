// Mechanics players asked for that no game core could build, most wanted first.
import type { CoreRequestList } from '../../contract';
import { elem } from '../../ui/elem';
import { cleanPrompt } from '../format';
import { adminErrorText, chip, emptyNote, pageHead, table, type PageContext, type Tone } from '../widgets';

const states: Record<string, [string, Tone | undefined]> = {
  open: ['Açık', 'warn'], planned: ['Planlandı', undefined], done: ['Yapıldı', 'ok'], dismissed: ['Vazgeçildi', undefined],
};

export function coresPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  const out = elem('div', { 'data-testid': 'core-requests' });
  ctx.client.get<CoreRequestList>('/admin/core-requests').then(
    ({ items }) => {
      if (!alive) return;
      out.replaceChildren(
        items.length
          ? table(['Eksik mekanik', 'İstek', 'Cümle', 'Durum'], items.map((item) => {
              const [text, tone] = states[item.state] ?? [item.state, undefined];
              return [elem('b', null, item.missingMechanic), String(item.count), cleanPrompt(item.prompt).slice(0, 140), chip(text, tone)];
            }))
          : emptyNote('Eksik mekanik bildirimi yok. Yapay zekâ bir mekaniği çekirdeklerde bulamazsa buraya yazar.'),
      );
    },
    (error: unknown) => {
      if (alive) out.replaceChildren(elem('p', { class: 'adm-error', role: 'alert' }, adminErrorText(error)));
    },
  );
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Eksik mekanikler'),
    elem('p', { class: 'adm-note' }, 'Oyuncular Oyun Yap ile bunu istedi ama hiçbir çekirdek yapamadı. En çok istenen üstte.'),
    out,
  );
  return { el, destroy: () => void (alive = false) };
}
