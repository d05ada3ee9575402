// The console proper: side bar with the pages the roles allow, review and report badges, the
// staff card, and the page area that follows the location hash.
import logo from '../../assets/gen/logo-mark.webp';
import type { AdminInsights } from '../contract';
import { listen } from '../base/dom';
import { DisposableStore } from '../base/lifecycle';
import { elem, icon } from '../ui/elem';
import { pagesFor, staffRoleLabels, label, type AdminPageId } from './labels';
import { adminPageFactories } from './pages';
import type { AdminPage, PageContext } from './widgets';

/** The page a hash opens: its first segment when allowed, else the first allowed page. */
export function pageFromHash(hash: string, allowed: readonly AdminPageId[]): AdminPageId {
  const id = hash.replace(/^#\/?/, '').split(/[/?]/)[0] as AdminPageId;
  return allowed.includes(id) ? id : allowed[0];
}

const capitalise = (text: string): string => text.charAt(0).toLocaleUpperCase('tr-TR') + text.slice(1);

function staffCard(ctx: PageContext, signOut: () => void): HTMLElement {
  const { handle, roles } = ctx.me;
  return elem(
    'div',
    { class: 'adm-staff' },
    elem('span', { class: 'adm-avatar', 'aria-hidden': 'true' }, handle.charAt(0).toLocaleUpperCase('tr-TR')),
    elem(
      'div',
      { class: 'adm-staff-text' },
      elem('b', null, capitalise(handle)),
      elem('small', null, `${roles.map((role) => label(staffRoleLabels, role)).join(', ')} · bugün nöbette`),
    ),
    elem(
      'button',
      { type: 'button', class: 'adm-btn ghost icon', 'aria-label': 'Çıkış', 'data-testid': 'signout', onclick: signOut },
      icon('logout'),
    ),
  );
}

export function buildConsole(shell: HTMLElement, ctx: PageContext, reload: () => void): { destroy(): void } {
  const disposables = new DisposableStore();
  const pages = pagesFor(ctx.me.roles);
  const allowed = pages.map((page) => page.id);
  const badges = new Map<string, HTMLElement>();
  const links = new Map<AdminPageId, HTMLAnchorElement>();

  const nav = elem(
    'nav',
    { class: 'adm-nav', 'aria-label': 'Sayfalar' },
    ...pages.map((page) => {
      const badge =
        page.id === 'review' || page.id === 'reports'
          ? elem('span', { class: 'adm-badge', 'data-testid': `badge-${page.id}`, hidden: true })
          : null;
      if (badge) badges.set(page.id, badge);
      const link = elem('a', { href: `#/${page.id}`, 'data-testid': `nav-${page.id}` }, icon(page.icon), elem('span', null, page.label), badge);
      links.set(page.id, link);
      return link;
    }),
  );
  const signOut = (): void => {
    ctx.client.store.write(null);
    reload();
  };
  const side = elem(
    'aside',
    { class: 'adm-side' },
    elem('div', { class: 'adm-brand' }, elem('img', { src: logo, alt: 'FYX', width: 28, height: 28 }), elem('span', null, 'Admin')),
    nav,
    staffCard(ctx, signOut),
  );
  const body = elem('div', { class: 'adm-body', 'data-testid': 'page' });
  shell.append(side, elem('main', { class: 'adm-main' }, body));

  let alive = true;
  ctx.client.get<AdminInsights>('/admin/insights').then(
    (insights) => {
      if (!alive) return;
      const counts: Record<string, number> = {
        review: insights.reviewQueue.pending + insights.reports.open,
        reports: insights.reports.open,
      };
      for (const [id, badge] of badges) {
        badge.textContent = String(counts[id]);
        badge.hidden = counts[id] === 0;
      }
    },
    () => undefined,
  );

  let shown: { id: AdminPageId; page: AdminPage } | null = null;
  const route = (): void => {
    const id = pageFromHash(shell.ownerDocument.location.hash, allowed);
    if (shown?.id === id) return;
    shown?.page.destroy?.();
    const page = adminPageFactories[id](ctx);
    shown = { id, page };
    body.replaceChildren(page.el);
    for (const [linkId, link] of links) {
      link.classList.toggle('on', linkId === id);
      if (linkId === id) {
        link.setAttribute('aria-current', 'page');
        // On narrow windows the navigation is a scrolling strip; keep the current page in it visible.
        link.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
      } else {
        link.removeAttribute('aria-current');
      }
    }
  };
  const win = shell.ownerDocument.defaultView;
  if (win) disposables.add(listen(win, 'hashchange', route));
  route();

  return {
    destroy() {
      alive = false;
      shown?.page.destroy?.();
      disposables.dispose();
    },
  };
}
