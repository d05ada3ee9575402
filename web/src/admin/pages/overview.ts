// The dashboard: six figures from the insights, each a link where a page goes deeper.
import type { AdminInsights } from '../../contract';
import { elem, icon } from '../../ui/elem';
import { formatCents, formatCount, formatUsd } from '../format';
import { adminErrorText, pageHead, type PageContext } from '../widgets';

interface Stat {
  label: string;
  value: string;
  small: string;
  href?: string;
  late?: boolean;
}

export function overviewStats(i: AdminInsights): Stat[] {
  return [
    { label: 'Bekleyen inceleme', value: String(i.reviewQueue.pending), small: `${i.reviewQueue.overdue} gecikmiş (48 sa)`, href: '#/review', late: i.reviewQueue.overdue > 0 },
    { label: 'Açık şikayet', value: String(i.reports.open), small: `${i.reports.overdue} gecikmiş`, href: '#/reports', late: i.reports.overdue > 0 },
    { label: 'Oyuncu', value: formatCount(i.players.total), small: `günlük ${i.players.dau} · haftalık ${i.players.wau}` },
    { label: 'Bugün Oyun Yap', value: String(i.makes.today), small: `${i.makes.failed} başarısız` },
    { label: 'Bugün gelir', value: formatCents(i.revenue.todayUsdCents), small: 'IAP ve Stripe' },
    { label: 'Bugün yapay zekâ', value: formatUsd(i.aiSpend.todayUsd), small: 'Haiku, Opus, flare', href: '#/spend' },
  ];
}

export function overviewPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  const cards = elem('div', { class: 'adm-stats-grid', 'data-testid': 'overview' });
  ctx.client.get<AdminInsights>('/admin/insights').then(
    (insights) => {
      if (!alive) return;
      cards.replaceChildren(
        ...overviewStats(insights).map((stat) => {
          const content = [elem('span', null, stat.label), elem('b', null, stat.value), elem('small', null, stat.small)];
          const cls = `adm-stat-card${stat.late ? ' late' : ''}`;
          return stat.href ? elem('a', { class: cls, href: stat.href }, ...content) : elem('div', { class: cls }, ...content);
        }),
      );
    },
    (error: unknown) => {
      if (alive) cards.replaceChildren(elem('p', { class: 'adm-error', role: 'alert' }, adminErrorText(error)));
    },
  );
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Genel bakış'),
    cards,
    elem('p', { class: 'adm-note' }, icon('info'), ' Her blok kendi başına yüklenir; biri düşerse sıfır görünür, sayfa çalışmaya devam eder.'),
  );
  return { el, destroy: () => void (alive = false) };
}
