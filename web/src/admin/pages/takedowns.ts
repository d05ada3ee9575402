// The takedown desk: content removed on a rights holder's notice, strikes against its owner, and
// restoring on a counter-notice.
import type { TakedownPage, TakedownView } from '../../contract';
import { elem } from '../../ui/elem';
import { formatDateTime } from '../format';
import { adminPager, button, chip, emptyNote, field, input, runAdminAction, select, textArea, type PageContext } from '../widgets';

/** What a new takedown's answer means for its owner. */
export const takedownToast = (view: Pick<TakedownView, 'strikes' | 'ownerBanned'>): string =>
  view.ownerBanned
    ? `Kaldırıldı. ${view.strikes}. ihlal: sahibi kalıcı banlandı.`
    : `Kaldırıldı. Sahibinin ihlal sayısı: ${view.strikes}/3.`;

export function takedownsPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let rows: TakedownView[] = [];
  const list = elem('div', { class: 'adm-list', 'data-testid': 'takedown-list' });
  const pager = adminPager<TakedownView>(
    (cursor) => ctx.client.get<TakedownPage>(`/admin/takedowns${ctx.client.q({ limit: 25, cursor })}`),
    (page, append) => {
      if (!alive) return;
      rows = append ? [...rows, ...page] : page;
      list.replaceChildren(...(rows.length ? rows.map(row) : [emptyNote('Telif bildirimi yok.')]));
    },
    ctx,
  );

  function row(view: TakedownView): HTMLElement {
    const active = view.state === 'active';
    const note = input({ placeholder: 'Karşı bildirim notu', 'aria-label': 'Karşı bildirim notu' });
    const restore = button('Geri yükle (karşı bildirim)', { testid: `takedown-restore-${view.id}` });
    restore.addEventListener('click', async () => {
      const ok = await runAdminAction(ctx, restore, () =>
        ctx.client.post(`/admin/takedowns/${encodeURIComponent(view.id)}/restore`, ctx.client.cmd({ note: note.value.trim() })),
      );
      if (!ok) return;
      ctx.toast(view.ownerBanned ? 'Geri yüklendi. Sahibinin banı kalktı sayılmaz; gerekirse ayrıca kaldır.' : 'Geri yüklendi.');
      if (alive) void pager.reset();
    });
    const restored = view.restoredAt !== undefined
      ? `geri yüklendi ${formatDateTime(view.restoredAt)}${view.restoreNote ? ` · ${view.restoreNote}` : ''}`
      : null;
    return elem(
      'div',
      { class: 'adm-row static', 'data-testid': `takedown-${view.id}` },
      elem('b', null, `${view.target.type === 'game' ? 'Oyun' : 'Klip'} · ${view.target.label}`),
      elem('small', null, `@${view.owner.handle} · bildiren: ${view.claimant} · ${view.noticeRef || 'referans yok'} · ${formatDateTime(view.createdAt)} · ${view.createdBy}`),
      elem('p', null, view.work),
      restored ? elem('small', null, restored) : null,
      elem('div', { class: 'adm-chips' },
        active ? chip('aktif', 'bad') : chip('geri yüklendi', 'ok'),
        chip(`${view.strikes}/3 ihlal`, view.strikes >= 3 ? 'bad' : view.strikes > 0 ? 'warn' : undefined),
        view.ownerBanned ? chip('sahibi banlı', 'bad') : null,
      ),
      active ? elem('div', { class: 'adm-inline' }, note, restore) : null,
    );
  }

  const type = select([['game', 'Oyun (slug veya kimlik)'], ['clip', 'Klip (kimlik)']], 'game');
  const target = input({ placeholder: 'Oyun slug’ı veya kimliği', 'data-testid': 'takedown-target' });
  const claimant = input({ placeholder: 'Bildiren (ad, iletişim)', 'data-testid': 'takedown-claimant' });
  const work = textArea({ placeholder: 'Hak sahibinin eseri (açıklama)', 'data-testid': 'takedown-work' });
  const ref = input({ placeholder: 'Bildirim referansı (örn. e-posta tarihi)', 'data-testid': 'takedown-ref' });
  const create = button('Kaldır ve ihlal say', { tone: 'danger', testid: 'takedown-create' });
  create.addEventListener('click', async () => {
    const body = { target: { type: type.value, id: target.value.trim() }, claimant: claimant.value.trim(), work: work.value.trim(), noticeRef: ref.value.trim() };
    if (!body.target.id || !body.claimant || !body.work) {
      ctx.toast('İçerik, bildiren ve eser zorunlu.', 'bad');
      return;
    }
    let answer: TakedownView | undefined;
    const ok = await runAdminAction(ctx, create, async () => {
      answer = await ctx.client.post<TakedownView>('/admin/takedowns', ctx.client.cmd(body));
    });
    if (!ok || !answer) return;
    ctx.toast(takedownToast(answer));
    for (const f of [target, claimant, work, ref]) f.value = '';
    if (alive) void pager.reset();
  });

  const form = elem(
    'section',
    { class: 'adm-detail adm-form', 'data-testid': 'takedown-form' },
    elem('h2', null, 'Yeni telif bildirimi'),
    elem('p', { class: 'adm-note' }, 'İçerik hemen kapatılır, sahibine haber gider ve 1 ihlal yazılır. Üçüncü aktif ihlalde sahibi kalıcı banlanır (yönetici ve stüdyo hesapları hariç). Geri yükleme ihlal sayısını düşürür, banı kaldırmaz.'),
    field('Tür', type), field('İçerik', target), field('Bildiren', claimant), field('Eser', work), field('Referans', ref),
    elem('div', { class: 'adm-actions' }, create),
  );
  void pager.reset();
  const el = elem('div', { class: 'adm-split' }, elem('section', { class: 'adm-pane' }, elem('h1', null, 'Telif bildirimleri'), list, pager.el), form);
  return { el, destroy: () => void (alive = false) };
}
