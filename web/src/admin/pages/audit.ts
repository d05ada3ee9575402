// The audit log: every staff action with who did it, and the object before and after.
import type { AuditEntry, AuditPage } from '../../contract';
import { elem } from '../../ui/elem';
import { formatDateTime, jsonPreview } from '../format';
import { adminPager, button, emptyNote, field, input, onEnter, pageHead, type PageContext } from '../widgets';

export function auditPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  const actor = input({ 'data-testid': 'audit-actor' });
  const action = input({ 'data-testid': 'audit-action' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'audit-rows' });
  const entry = (e: AuditEntry): HTMLElement =>
    elem('details', { class: 'adm-audit' },
      elem('summary', null,
        elem('b', null, e.action), ' ', elem('span', null, `${e.target.type}:${e.target.id}`), ' ',
        elem('small', { class: 'muted' }, `${e.actor} · ${formatDateTime(e.at)} · ${e.ip}`)),
      elem('div', { class: 'adm-cols' },
        elem('div', null, elem('h4', null, 'ÖNCE'), elem('pre', null, jsonPreview(e.before))),
        elem('div', null, elem('h4', null, 'SONRA'), elem('pre', null, jsonPreview(e.after)))),
    );
  const pager = adminPager<AuditEntry>(
    (cursor) => ctx.client.get<AuditPage>(`/admin/audit${ctx.client.q({ actor: actor.value.trim(), action: action.value.trim(), limit: 50, cursor })}`),
    (page, append) => {
      if (!alive) return;
      if (append) list.append(...page.map(entry));
      else list.replaceChildren(...(page.length ? page.map(entry) : [emptyNote('Kayıt yok.')]));
    },
    ctx,
  );
  onEnter(() => void pager.reset(), actor, action);
  void pager.reset();
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Denetim kaydı'),
    elem('p', { class: 'adm-note' }, 'Değiştirilemez: her yönetici işlemi, kimin yaptığıyla.'),
    elem('div', { class: 'adm-inline' },
      field('Kim (admin:<id> veya lighthouse)', actor), field('İşlem (örn. user.ban)', action),
      button('Filtrele', { testid: 'audit-go', onclick: () => void pager.reset() })),
    list,
    pager.el,
  );
  return { el, destroy: () => void (alive = false) };
}
