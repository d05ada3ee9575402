// The read-only ledger: every gem and coin movement with its source.
import type { AdminLedgerEntry, AdminLedgerPage } from '../../contract';
import { elem } from '../../ui/elem';
import { formatDateTime } from '../format';
import { adminPager, button, code, input, onEnter, pageHead, type PageContext } from '../widgets';

export function ledgerPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  const userId = input({ placeholder: 'Oyuncu kimliği (isteğe bağlı)', 'aria-label': 'Oyuncu kimliği (isteğe bağlı)', 'data-testid': 'ledger-user' });
  const rows = elem('tbody', { 'data-testid': 'ledger-rows' });
  const line = (e: AdminLedgerEntry): HTMLElement =>
    elem('tr', null,
      elem('td', null, formatDateTime(e.at)),
      elem('td', null, code(e.userId)),
      elem('td', null, `${e.currency}/${e.bucket}`),
      elem('td', { class: e.delta < 0 ? 'neg' : 'pos' }, String(e.delta)),
      elem('td', null, String(e.balanceAfter)),
      elem('td', null, e.reason),
      elem('td', null, e.actor),
    );
  const pager = adminPager<AdminLedgerEntry>(
    (cursor) => ctx.client.get<AdminLedgerPage>(`/admin/ledger${ctx.client.q({ userId: userId.value.trim(), limit: 50, cursor })}`),
    (page, append) => {
      if (!alive) return;
      if (append) rows.append(...page.map(line));
      else rows.replaceChildren(...page.map(line));
    },
    ctx,
  );
  onEnter(() => void pager.reset(), userId);
  void pager.reset();
  const head = elem('thead', null, elem('tr', null, ...['Tarih', 'Oyuncu', 'Para', 'Fark', 'Bakiye', 'Neden', 'Kim'].map((c) => elem('th', { scope: 'col' }, c))));
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Defter'),
    elem('p', { class: 'adm-note' }, 'Salt okunur. Her Gem ve Coin hareketi, kaynağıyla.'),
    elem('div', { class: 'adm-inline' }, userId, button('Ara', { testid: 'ledger-go', onclick: () => void pager.reset() })),
    elem('table', { class: 'adm-table' }, head, rows),
    pager.el,
  );
  return { el, destroy: () => void (alive = false) };
}
