// The game list with its kill switch; only admins may switch a game off or on again.
import type { AdminGamePage, GameOwnerView } from '../../contract';
import { elem } from '../../ui/elem';
import { formatCount } from '../format';
import { hasRole, label } from '../labels';
import { adminPager, button, chip, emptyNote, input, onEnter, pageHead, runAdminAction, select, type PageContext } from '../widgets';

const statusFilter: [string, string][] = [
  ['', 'Hepsi'], ['approved', 'Yayında'], ['in_review', 'İncelemede'], ['disabled', 'Kapalı'], ['rejected', 'Reddedildi'], ['private', 'Özel'],
];

export function gamesPage(ctx: PageContext): { el: HTMLElement; destroy(): void } {
  let alive = true;
  let games: GameOwnerView[] = [];
  const admin = hasRole(ctx.me.roles, 'admin');
  const search = input({ placeholder: 'Oyun adı (slug)', 'aria-label': 'Oyun adı (slug)', 'data-testid': 'game-search' });
  const status = select(statusFilter, '', { 'aria-label': 'Durum', 'data-testid': 'game-status' });
  const list = elem('div', { class: 'adm-list', 'data-testid': 'game-list' });
  const pager = adminPager<GameOwnerView>(
    (cursor) => ctx.client.get<AdminGamePage>(`/admin/games${ctx.client.q({ status: status.value, q: search.value.trim(), limit: 25, cursor })}`),
    (page, append) => {
      if (!alive) return;
      games = append ? [...games, ...page] : page;
      list.replaceChildren(...(games.length ? games.map(row) : [emptyNote('Oyun yok.')]));
    },
    ctx,
  );
  const reload = (): void => {
    games = [];
    list.replaceChildren();
    void pager.reset();
  };

  function row(game: GameOwnerView): HTMLElement {
    const disabled = game.status === 'disabled';
    let kill: HTMLButtonElement | null = null;
    if (admin) {
      kill = disabled
        ? button('Geri aç', { tone: 'ghost', icon: 'play_arrow', testid: `kill-${game.slug}` })
        : button('Kapat', { tone: 'danger', icon: 'block', testid: `kill-${game.slug}` });
      const pressed = kill;
      pressed.addEventListener('click', async () => {
        const ok = await runAdminAction(ctx, pressed, () =>
          ctx.client.post(`/admin/games/${encodeURIComponent(game.slug)}/kill`, ctx.client.cmd({ disabled: !disabled, reason: '' })),
        );
        if (!ok) return;
        ctx.toast(disabled ? 'Oyun geri açıldı.' : 'Oyun kapatıldı.');
        if (alive) reload();
      });
    }
    return elem(
      'div',
      { class: 'adm-row static game', 'data-testid': `game-${game.slug}` },
      elem('div', null,
        elem('b', null, game.title.en || game.slug),
        elem('small', null, `${game.slug} · ${game.kind} · @${game.owner.handle} · ${formatCount(game.stats.plays)} oynama`),
      ),
      chip(label(Object.fromEntries(statusFilter), game.status), disabled ? 'bad' : game.status === 'approved' ? 'ok' : 'warn'),
      kill,
    );
  }

  status.addEventListener('change', reload);
  onEnter(reload, search);
  void pager.reset();
  const el = elem(
    'div',
    { class: 'adm-page' },
    pageHead('Oyunlar'),
    elem('div', { class: 'adm-inline' }, search, status, button('Ara', { testid: 'game-search-go', onclick: reload })),
    list,
    pager.el,
  );
  return { el, destroy: () => void (alive = false) };
}
