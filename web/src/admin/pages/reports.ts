// The report desk: reports by state, one selected, and an action on it. The child-safety action
// takes a second press, since it removes, bans and preserves evidence at once.
import type { ReportPage, ReportView } from '../../contract';
import { elem } from '../../ui/elem';
import { agoLabel, dueLabel } from '../format';
import { label, reportReasonLabels } from '../labels';
import { adminPager, button, chip, emptyNote, field, quoted, runAdminAction, select, textArea, type PageContext } from '../widgets';

const stateTabs = [
  ['open', 'Açık'], ['assigned', 'Üstlenilen'], ['resolved', 'Çözülen'], ['dismissed', 'Reddedilen'], ['all', 'Hepsi'],
] as const;

const baseActions: [string, string][] = [
  ['assign', 'Üstlen'], ['dismiss', 'Şikayeti reddet'], ['remove_content', 'İçeriği kaldır'], ['warn', 'Uyar'],
  ['mute', 'Oyuncuyu sustur (3 gün)'], ['ban', 'Oyuncuyu banla'],
];
const childSafety: [string, string] = ['child_safety', 'Çocuk güvenliği: kaldır, kalıcı banla, delili sakla'];

/** The actions offered for a report: the child-safety one only where that is the reason. */
export const reportActions = (report: Pick<ReportView, 'reason'>): [string, string][] =>
  report.reason === 'child_safety' ? [...baseActions, childSafety] : baseActions;

export function reportsPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let state = 'open';
  let reports: ReportView[] = [];
  let selected: string | null = null;
  const tabs = elem('div', { class: 'adm-tabs', role: 'tablist', 'aria-label': 'Durum' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'report-list' });
  const detail = elem('section', { class: 'adm-detail', 'data-testid': 'report-detail' });

  const pager = adminPager<ReportView>(
    (cursor) => ctx.client.get<ReportPage>(`/admin/reports${ctx.client.q({ state, limit: 25, cursor })}`),
    (page, append) => {
      if (!alive) return;
      reports = append ? [...reports, ...page] : page;
      render();
    },
    ctx,
  );

  function render(): void {
    tabs.replaceChildren(
      ...stateTabs.map(([id, text]) =>
        elem(
          'button',
          {
            type: 'button', role: 'tab', class: `adm-chip tab${id === state ? ' on' : ''}`, 'aria-selected': String(id === state),
            'data-testid': `state-${id}`,
            onclick: () => {
              state = id;
              render();
              void pager.reset();
            },
          },
          text,
        ),
      ),
    );
    if (!reports.some((report) => report.id === selected)) selected = reports[0]?.id ?? null;
    list.replaceChildren(
      ...(reports.length
        ? reports.map((report) => {
            const due = dueLabel(report.dueAt, ctx.now());
            return elem(
              'button',
              {
                type: 'button', class: `adm-row${report.id === selected ? ' on' : ''}`, 'aria-pressed': String(report.id === selected),
                'data-testid': `report-${report.id}`,
                onclick: () => {
                  selected = report.id;
                  render();
                },
              },
              elem('b', null, `${label(reportReasonLabels, report.reason)} · ${report.target.type}`),
              elem('span', null, report.text ? report.text.slice(0, 80) : '(metin yok)'),
              elem('small', { class: due.late ? 'late' : '' }, due.text),
            );
          })
        : [emptyNote('Şikayet yok.')]),
    );
    const report = reports.find((candidate) => candidate.id === selected);
    detail.replaceChildren(...(report ? reportDetail(report) : [emptyNote('Bu durumda şikayet yok.')]));
  }

  function reportDetail(report: ReportView): HTMLElement[] {
    const due = dueLabel(report.dueAt, ctx.now());
    const action = select(reportActions(report), 'dismiss', { 'data-testid': 'report-action' });
    const note = textArea({ 'data-testid': 'report-note' });
    const closed = report.state === 'resolved' || report.state === 'dismissed';
    const apply = button('Uygula', { tone: 'primary', testid: 'report-apply', disabled: closed });
    let armed = false;
    const disarm = (): void => {
      armed = false;
      apply.className = 'adm-btn primary';
      apply.lastElementChild!.textContent = 'Uygula';
    };
    action.addEventListener('change', disarm);
    apply.addEventListener('click', async () => {
      const chosen = action.value;
      if (chosen === 'child_safety' && !armed) {
        armed = true;
        apply.className = 'adm-btn danger';
        apply.lastElementChild!.textContent = 'Emin misin? Kaldır, banla, delili sakla';
        return;
      }
      const ok = await runAdminAction(ctx, apply, () =>
        ctx.client.post(`/admin/reports/${encodeURIComponent(report.id)}`, ctx.client.cmd({ action: chosen, note: note.value.trim() })),
      );
      if (ok) {
        ctx.toast(
          chosen === 'child_safety' ? 'Dosya açıldı, içerik kaldırıldı, sahibi banlandı. Dosya: Çocuk güvenliği.' : 'Kaydedildi.',
        );
      }
      if (alive) void pager.reset();
    });
    return [
      elem('header', { class: 'adm-dhead' },
        elem('div', null,
          elem('h2', null, `${label(reportReasonLabels, report.reason)} · ${report.target.type}`),
          elem('p', { class: 'adm-meta' }, `bildiren @${report.reporter.handle} · ${agoLabel(report.createdAt, ctx.now())}`),
          elem('p', { class: `adm-meta${due.late ? ' late' : ''}` }, due.text),
        ),
        chip(label(Object.fromEntries(stateTabs), report.state), report.state === 'open' ? 'warn' : 'ok'),
      ),
      elem('section', { class: 'adm-panel' },
        elem('h3', { class: 'adm-label' }, 'BİLDİRİM'),
        elem('p', { class: 'adm-quote' }, report.text ? quoted(report.text) : '(metin yok)'),
        elem('p', { class: 'adm-meta' }, `hedef: ${report.target.type} ${report.target.id}`),
      ),
      field('İşlem', action),
      field('Not', note),
      elem('div', { class: 'adm-actions' }, apply),
    ];
  }

  render();
  void pager.reset();
  const el = elem(
    'div',
    { class: 'adm-split' },
    elem('section', { class: 'adm-pane' }, elem('h1', null, 'Şikayetler'), tabs, list, pager.el),
    detail,
  );
  return { el, destroy: () => void (alive = false) };
}
