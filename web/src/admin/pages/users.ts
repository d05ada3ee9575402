// Player search and the player file: wallet, identities, ledger, reports and games, and the
// moderation and admin actions on the account.
import type { AdminUserFile, AdminUserPage, AdminUserSummary, AccountExport } from '../../contract';
import { elem, type Child } from '../../ui/elem';
import { formatDateTime } from '../format';
import { hasRole, label, reportReasonLabels, staffRoleLabels } from '../labels';
import {
  adminErrorText, adminPager, button, card, chip, code, emptyNote, field, input, keyValue, onEnter, pageHead, runAdminAction, select, setChildren, table,
  type PageContext,
} from '../widgets';

const DAY = 86_400_000;
export const banLengths: [string, string][] = [['0', 'Kalıcı'], ['1', '1 gün'], ['7', '7 gün'], ['30', '30 gün']];
export const muteLengths: [string, string][] = [['1', '1 gün'], ['3', '3 gün'], ['7', '7 gün'], ['0', 'Susturmayı kaldır']];

/** End of a ban: null bans without end. */
export const banUntil = (days: number, now: number): number | null => (days > 0 ? now + days * DAY : null);
/** End of a mute: 0 lifts it. */
export const muteUntil = (days: number, now: number): number => (days > 0 ? now + days * DAY : 0);
/** The delete confirmation: the handle, with or without its "@". */
export const confirmsHandle = (typed: string, handle: string): boolean => typed.trim().replace(/^@/, '') === handle;

const statusChips = (user: AdminUserSummary): Child[] => [
  ...user.roles.map((role) => chip(label(staffRoleLabels, role))),
  user.banned ? chip('banlı', 'bad') : null,
  user.muted ? chip('susturulmuş', 'warn') : null,
];

export function usersPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let users: AdminUserSummary[] = [];
  const search = input({ placeholder: 'Kullanıcı adı, kimlik veya provider:subject', 'aria-label': 'Oyuncu ara', 'data-testid': 'user-search' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'user-list' });
  const file = elem('section', { class: 'adm-detail', 'data-testid': 'user-file', 'aria-live': 'polite' });
  const pager = adminPager<AdminUserSummary>(
    (cursor) => ctx.client.get<AdminUserPage>(`/admin/users${ctx.client.q({ q: search.value.trim(), limit: 25, cursor })}`),
    (page, append) => {
      if (!alive) return;
      users = append ? [...users, ...page] : page;
      list.replaceChildren(
        ...(users.length
          ? users.map((user) =>
              elem(
                'button',
                { type: 'button', class: 'adm-row', 'data-testid': `user-${user.handle}`, onclick: () => void open(user.id) },
                elem('b', null, `@${user.handle}`),
                elem('span', null, `${user.displayName}${user.isGuest ? ' · misafir' : ''}`),
                elem('span', { class: 'adm-chips' }, ...statusChips(user)),
              ),
            )
          : [emptyNote('Bulunamadı.')]),
      );
    },
    ctx,
  );

  async function open(id: string): Promise<void> {
    try {
      const loaded = await ctx.client.get<AdminUserFile>(`/admin/users/${encodeURIComponent(id)}`);
      if (alive) drawFile(loaded);
    } catch (error) {
      if (alive) ctx.toast(adminErrorText(error), 'bad');
    }
  }

  function drawFile(f: AdminUserFile): void {
    const { user } = f;
    const path = `/admin/users/${encodeURIComponent(user.id)}`;
    const reason = input({ placeholder: 'Gerekçe', 'data-testid': 'user-reason' });
    const after = async (text: string): Promise<void> => {
      ctx.toast(text);
      if (!alive) return;
      void pager.reset();
      await open(user.id);
    };
    const act = (b: HTMLButtonElement, route: string, body: () => object | null, toastText: string): void => {
      b.addEventListener('click', async () => {
        const payload = body();
        if (!payload) return;
        if (await runAdminAction(ctx, b, () => ctx.client.post(`${path}/${route}`, ctx.client.cmd(payload)))) await after(toastText);
      });
    };
    const cards: Child[] = [
      card('Cüzdan',
        keyValue('Gem', `${f.wallet.gems} (ücretli ${f.wallet.gemsPaid} · ücretsiz ${f.wallet.gemsFree})`),
        keyValue('Coin', String(f.wallet.coins))),
      card('Giriş kimlikleri', f.identities.length
        ? table(['Sağlayıcı', 'Kimlik', 'Bağlandı'], f.identities.map((i) => [i.provider, code(i.subject), formatDateTime(i.linkedAt)]))
        : emptyNote('Yok.')),
      card('Son defter hareketleri', f.recentLedger.length
        ? table(['Tarih', 'Para', 'Fark', 'Neden'], f.recentLedger.map((e) => [formatDateTime(e.at), `${e.currency}/${e.bucket}`, String(e.delta), e.reason]))
        : emptyNote('Hareket yok.')),
      card('Şikayetler', f.reports.length
        ? table(['Tarih', 'Neden', 'Durum'], f.reports.map((r) => [formatDateTime(r.createdAt), label(reportReasonLabels, r.reason), r.state]))
        : emptyNote('Şikayet yok.')),
      card('Oyunları', f.games.length
        ? table(['Oyun', 'Tür', 'Kategori'], f.games.map((g) => [g.title, g.kind, g.category]))
        : emptyNote('Oyunu yok.')),
    ];
    if (hasRole(ctx.me.roles, 'admin', 'moderator')) {
      const banLength = select(banLengths, '0', { 'data-testid': 'ban-length' });
      const muteLength = select(muteLengths, '1', { 'data-testid': 'mute-length' });
      const ban = button('Banla', { tone: 'danger', testid: 'ban' });
      const unban = button('Banı kaldır', { testid: 'unban' });
      const mute = button('Sustur', { testid: 'mute' });
      act(ban, 'ban', () => ({ reason: reason.value.trim(), until: banUntil(Number(banLength.value), ctx.now()) }), 'Banlandı: tüm giriş kimliklerine işler.');
      act(unban, 'unban', () => ({ note: reason.value.trim() }), 'Ban kaldırıldı.');
      act(mute, 'mute', () => ({ reason: reason.value.trim(), until: muteUntil(Number(muteLength.value), ctx.now()) }), 'Kaydedildi.');
      cards.push(card('Moderasyon',
        field('Gerekçe / not', reason),
        elem('div', { class: 'adm-inline' }, field('Ban süresi', banLength), ban, unban),
        elem('div', { class: 'adm-inline' }, field('Susturma', muteLength), mute)));
    }
    if (hasRole(ctx.me.roles, 'admin')) {
      const confirm = input({ placeholder: `Silmek için @${user.handle} yaz`, 'aria-label': 'Silme onayı', 'data-testid': 'delete-confirm' });
      const exporter = button('Veriyi dışa aktar (JSON)', { icon: 'download', testid: 'export' });
      const remove = button('Hesabı sil', { tone: 'danger', testid: 'delete' });
      exporter.addEventListener('click', async () => {
        let data: AccountExport | undefined;
        const ok = await runAdminAction(ctx, exporter, async () => {
          data = await ctx.client.get<AccountExport>(`${path}/export`);
        });
        if (!ok) return;
        download(`fyx-${user.handle}.json`, JSON.stringify(data, null, 2));
        ctx.toast('Dışa aktarma denetim kaydına yazıldı.');
      });
      remove.addEventListener('click', async () => {
        if (!confirmsHandle(confirm.value, user.handle)) {
          ctx.toast('Kullanıcı adını doğru yaz.', 'bad');
          return;
        }
        const ok = await runAdminAction(ctx, remove, () => ctx.client.post(`${path}/delete`, ctx.client.cmd({ note: reason.value.trim() })));
        if (!ok || !alive) return;
        file.replaceChildren(emptyNote('Hesap silindi.'));
        ctx.toast('Hesap silindi.');
        void pager.reset();
      });
      cards.push(card('Yönetici işlemleri', exporter, elem('div', { class: 'adm-inline' }, confirm, remove)));
    }
    setChildren(
      file,
      elem('header', { class: 'adm-dhead' },
        elem('div', null,
          elem('h2', null, `@${user.handle}`),
          elem('p', { class: 'adm-meta' }, `${user.displayName} · ${f.country} · yaş: ${f.ageBand} · kayıt ${formatDateTime(user.createdAt)}`),
          elem('div', { class: 'adm-chips' }, ...statusChips(user)),
        ),
      ),
      ...cards,
    );
  }

  onEnter(() => void pager.reset(), search);
  void pager.reset();
  const el = elem(
    'div',
    { class: 'adm-split' },
    elem('section', { class: 'adm-pane' },
      pageHead('Oyuncular'),
      elem('div', { class: 'adm-inline' }, search, button('Ara', { testid: 'user-search-go', onclick: () => void pager.reset() })),
      list, pager.el),
    file,
  );
  return { el, destroy: () => void (alive = false) };
}

function download(name: string, text: string): void {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = elem('a', { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 5000);
}
