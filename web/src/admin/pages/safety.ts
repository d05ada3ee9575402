// Child-safety case files: evidence held until its hold date, and the tip id recorded once the
// case is reported to the authority by hand.
import type { SafetyCasePage, SafetyCaseView } from '../../contract';
import { elem } from '../../ui/elem';
import { formatDateTime, jsonPreview } from '../format';
import { adminPager, button, chip, emptyNote, input, runAdminAction, type PageContext } from '../widgets';

const tabs = [['all', 'Hepsi'], ['open', 'Bildirilmedi'], ['filed', 'NCMEC’e bildirildi']] as const;

export function safetyPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let state = 'all';
  let cases: SafetyCaseView[] = [];
  const tabRow = elem('div', { class: 'adm-tabs', role: 'tablist', 'aria-label': 'Durum' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'safety-list' });
  const pager = adminPager<SafetyCaseView>(
    (cursor) => ctx.client.get<SafetyCasePage>(`/admin/safety-cases${ctx.client.q({ state, limit: 25, cursor })}`),
    (page, append) => {
      if (!alive) return;
      cases = append ? [...cases, ...page] : page;
      list.replaceChildren(...(cases.length ? cases.map(row) : [emptyNote('Dosya yok.')]));
    },
    ctx,
  );

  function drawTabs(): void {
    tabRow.replaceChildren(
      ...tabs.map(([id, text]) =>
        elem('button', {
          type: 'button', role: 'tab', class: `adm-chip tab${id === state ? ' on' : ''}`, 'aria-selected': String(id === state),
          'data-testid': `safety-tab-${id}`,
          onclick: () => {
            state = id;
            drawTabs();
            void pager.reset();
          },
        }, text),
      ),
    );
  }

  function row(view: SafetyCaseView): HTMLElement {
    const open = view.state === 'open';
    const tip = input({ placeholder: 'CyberTipline kodu', 'aria-label': 'CyberTipline kodu', 'data-testid': `safety-tip-${view.id}` });
    const filed = button('Bildirildi olarak işaretle', { tone: 'primary', testid: `safety-filed-${view.id}` });
    filed.addEventListener('click', async () => {
      const cyberTipId = tip.value.trim();
      if (!cyberTipId) {
        ctx.toast('CyberTipline kodunu yaz.', 'bad');
        return;
      }
      const ok = await runAdminAction(ctx, filed, () =>
        ctx.client.post(`/admin/safety-cases/${encodeURIComponent(view.id)}/filed`, ctx.client.cmd({ cyberTipId })),
      );
      if (!ok) return;
      ctx.toast('Kaydedildi. Saklama süresi bildirimden itibaren 1 yıl.');
      if (alive) void pager.reset();
    });
    return elem(
      'div',
      { class: 'adm-row static', 'data-testid': `safety-${view.id}` },
      elem('b', null, `${view.target.type} · ${view.target.id}`),
      elem('small', null, `sahibi ${view.ownerHandle ? `@${view.ownerHandle}` : '(hesap yok)'} · şikayet ${view.reportId} · ${formatDateTime(view.createdAt)} · ${view.createdBy}`),
      elem('small', null, `Saklama: ${view.daysLeft} gün kaldı (${formatDateTime(view.holdUntil)})`),
      !open ? elem('small', null, `NCMEC: ${view.cyberTipId ?? ''} · ${view.filedAt ? formatDateTime(view.filedAt) : ''} · ${view.filedBy ?? ''}`) : null,
      elem('details', null, elem('summary', null, 'Delil özeti'), elem('pre', null, jsonPreview(view.evidence, 4000))),
      elem('div', { class: 'adm-chips' }, open ? chip('bildirilmedi', 'bad') : chip('bildirildi', 'ok')),
      open ? elem('div', { class: 'adm-inline' }, tip, filed) : null,
    );
  }

  drawTabs();
  void pager.reset();
  const el = elem(
    'div',
    { class: 'adm-page' },
    elem('h1', null, 'Çocuk güvenliği dosyaları'),
    elem('p', { class: 'adm-note' },
      'İçerik kaldırıldı ve sahibi banlandı. Delil 1 yıl saklanır; hiçbir silme yolu buna dokunmaz. ' +
        'Yetkili kuruma bildirim, kurumun bildirim sitesinden elle yapılır; verdiği kodu buraya yaz.'),
    tabRow,
    list,
    pager.el,
  );
  return { el, destroy: () => void (alive = false) };
}
