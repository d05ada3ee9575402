// AI spending: today's meter against the budget, the budget and breaker controls (admins only),
// and spending grouped by the chosen key.
import type { AiSpendReport } from '../../contract';
import { elem } from '../../ui/elem';
import { formatCount, formatUsd, isoDate } from '../format';
import { hasRole, label } from '../labels';
import { adminErrorText, button, card, chip, emptyNote, field, input, keyValue, pageHead, runAdminAction, select, table, type PageContext } from '../widgets';

const groupLabels: Record<string, string> = { hizli: 'Hızlı (Haiku)', ultra: 'Ultra (Opus)', other: 'Diğer (ikon, moderasyon)' };
const groupBy: [string, string][] = [
  ['day', 'Güne göre'], ['model', 'Modele göre'], ['user', 'Oyuncuya göre'], ['job', 'Üretime göre'], ['mode', 'Moda göre (Hızlı / Ultra)'],
];

/** Percent of the daily budget, capped at 100; a zero budget counts as one cent. */
export const budgetShare = (usd: number, dailyUsd: number): number => Math.min(100, (usd / Math.max(dailyUsd, 0.01)) * 100);
/** The meter never looks empty: at least 1%. */
export const meterFill = (usd: number, dailyUsd: number): number => Math.max(1, budgetShare(usd, dailyUsd));
/** A group's bar relative to the largest group, at least 2% so it stays visible. */
export const groupBar = (usd: number, largest: number): number => Math.max(2, largest > 0 ? (usd / largest) * 100 : 0);

/** The budget fields' values, or the reason they cannot be sent. */
export function budgetInput(daily: string, percent: string): { dailyUsd: number; ultraStopShare: number } | string {
  const dailyUsd = Number(daily);
  const share = Number(percent);
  if (daily.trim() === '' || !Number.isFinite(dailyUsd) || dailyUsd <= 0 || dailyUsd > 10_000) return 'Günlük bütçe 0’dan büyük ve en çok 10000 olmalı.';
  if (percent.trim() === '' || !Number.isFinite(share) || share < 0 || share > 100) return 'Ultra yüzdesi 0 ile 100 arasında olmalı.';
  return { dailyUsd, ultraStopShare: share / 100 };
}

export function spendPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let token = 0;
  const admin = hasRole(ctx.me.roles, 'admin');
  const from = input({ type: 'date', value: isoDate(ctx.now() - 518_400_000), 'data-testid': 'spend-from' });
  const to = input({ type: 'date', value: isoDate(ctx.now()), 'data-testid': 'spend-to' });
  const group = select(groupBy, 'day', { 'data-testid': 'spend-group' });
  const out = elem('div', { class: 'adm-cards', 'data-testid': 'spend-out' });

  async function load(): Promise<void> {
    const mine = ++token;
    try {
      const report = await ctx.client.get<AiSpendReport>(`/admin/ai-spend${ctx.client.q({ from: from.value, to: to.value, groupBy: group.value })}`);
      if (alive && mine === token) draw(report);
    } catch (error) {
      if (alive && mine === token) out.replaceChildren(elem('p', { class: 'adm-error', role: 'alert' }, adminErrorText(error)));
    }
  }

  function draw(r: AiSpendReport): void {
    const { budget, today } = r;
    const fill = elem('span', { class: `fill${today.ultraStopped ? ' late' : ''}`, style: { width: `${meterFill(today.usd, budget.dailyUsd)}%` } });
    const marker = elem('span', { class: 'mark', title: 'Ultra burada durur', style: { left: `${budgetShare(today.ultraStopUsd, budget.dailyUsd)}%` } });
    const meter = elem('div', {
      class: 'adm-meter', role: 'meter', 'aria-label': 'Bugünkü harcama', 'aria-valuemin': 0, 'aria-valuemax': 100,
      'aria-valuenow': Math.round(budgetShare(today.usd, budget.dailyUsd)), 'data-testid': 'spend-today',
    }, fill, marker);
    const todayLine = `Bugün ${formatUsd(today.usd)} / ${formatUsd(budget.dailyUsd)} · Ultra ${formatUsd(today.ultraStopUsd)}'da durur${today.ultraStopped ? ' (şu an durdu)' : ''} · son 7 gün ${formatUsd(today.last7Usd)}`;

    const daily = input({ type: 'number', min: 1, step: 1, value: String(budget.dailyUsd), disabled: !admin, 'data-testid': 'budget-daily' });
    const percent = input({ type: 'number', min: 0, max: 100, step: 5, value: String(Math.round(budget.ultraStopShare * 100)), disabled: !admin, 'data-testid': 'budget-share' });
    const save = button('Bütçeyi kaydet', { tone: 'primary', testid: 'budget-save', disabled: !admin });
    const breaker = budget.tripped
      ? button('Kesiciyi kapat (üretime izin ver)', { icon: 'power_settings_new', testid: 'breaker', disabled: !admin })
      : button('Kesiciyi aç (tüm yapay zekâ harcamasını durdur)', { tone: 'danger', icon: 'power_settings_new', testid: 'breaker', disabled: !admin });
    save.addEventListener('click', async () => {
      const values = budgetInput(daily.value, percent.value);
      if (typeof values === 'string') {
        ctx.toast(values, 'bad');
        return;
      }
      if (await runAdminAction(ctx, save, () => ctx.client.put('/admin/ai-budget', ctx.client.cmd(values)))) {
        ctx.toast('Bütçe kaydedildi.');
        void load();
      }
    });
    breaker.addEventListener('click', async () => {
      const body = ctx.client.cmd({ value: !budget.tripped, scope: 'global', scopeId: null });
      if (await runAdminAction(ctx, breaker, () => ctx.client.put('/admin/flags/ai.breaker', body))) {
        ctx.toast('Kesici güncellendi.');
        void load();
      }
    });

    const largest = Math.max(0, ...r.rows.map((row) => row.usd));
    const groupName = groupBy.find(([key]) => key === group.value)?.[1] ?? 'Grup';
    out.replaceChildren(
      card('Bugün', meter, elem('p', { class: 'adm-meta' }, todayLine)),
      card('Bütçe',
        budget.tripped ? chip('Kesici AÇIK: yeni üretim durdu', 'bad') : chip('Normal', 'ok'),
        keyValue('Dönem toplamı', formatUsd(r.totalUsd)),
        elem('div', { class: 'adm-inline' }, field('Günlük bütçe (USD)', daily), field('Ultra şu yüzdede durur', percent)),
        elem('div', { class: 'adm-actions' }, save, breaker)),
      card('Harcama', r.rows.length
        ? table([groupName, 'USD', '', 'Üretim', 'Token (gir/çık)'], r.rows.map((row) => [
            label(groupLabels, row.key),
            formatUsd(row.usd),
            elem('span', { class: 'adm-bar' }, elem('span', { style: { width: `${groupBar(row.usd, largest)}%` } })),
            String(row.jobs),
            `${formatCount(row.tokensIn)} / ${formatCount(row.tokensOut)}`,
          ]))
        : emptyNote('Bu aralıkta harcama yok.')),
    );
  }

  for (const control of [from, to, group]) control.addEventListener('change', () => void load());
  void load();
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Yapay zekâ harcaması'),
    elem('div', { class: 'adm-inline' }, field('Başlangıç', from), field('Bitiş', to), field('Grupla', group)),
    out,
  );
  return { el, destroy: () => void (alive = false) };
}
