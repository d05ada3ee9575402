// The discover tab: the clip feed, or the game catalogue by category.
import './discover.css';
import { t, onLanguageChange } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { categoriesView } from './categories';
import { feedView } from './feed';

type Mode = 'feed' | 'categories';

function header(ctx: ScreenContext, mode: Mode): Node[] {
  const tab = (id: Mode, glyph: string, key: string) => {
    const on = id === mode;
    return elem(
      'button',
      {
        class: on ? 'on' : null,
        type: 'button',
        role: 'tab',
        'aria-selected': String(on),
        'data-testid': `dc-switch-${id}`,
        onclick: () => ctx.navigate({ name: 'tab', id: 'discover', rest: id === 'categories' ? ['categories'] : [] }),
      },
      icon(glyph),
      elem('span', null, t(key)),
    );
  };
  return [
    elem('img', { class: 'dc-logo', src: art.logo, alt: 'FYX' }),
    elem('span', { class: 'sp' }),
    elem(
      'div',
      { class: 'seg dc-seg', role: 'tablist', 'data-testid': 'dc-switch' },
      tab('feed', 'smart_display', 'discover.feed'),
      tab('categories', 'search', 'discover.categories'),
    ),
    elem('span', { class: 'sp' }),
    elem(
      'a',
      { class: 'dc-up', href: routeHref({ name: 'tab', id: 'clip', rest: [] }), 'data-testid': 'clip-upload-link', 'aria-label': t('clip.upload') },
      icon('video_call'),
    ),
  ];
}

export function discoverScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const mode: Mode = route.rest[0] === 'categories' ? 'categories' : 'feed';
  const isAlive = ctx.isAlive;
  const top = elem('header', { class: 'dc-top' });
  const drawHeader = () => top.replaceChildren(...header(ctx, mode));
  drawHeader();
  ctx.disposables.add(onLanguageChange(drawHeader));
  const content = mode === 'feed' ? feedView(ctx, isAlive) : [categoriesView(ctx, isAlive)];
  // The feed shows no title; screen readers and the focus on arrival still need one.
  const heading = liveText(elem('h1', { class: 'sr-only' }), 'tab.discover.title');
  const el = elem('div', { class: 'dc', 'data-testid': 'tab-discover', 'data-mode': mode }, heading, top, ...content);
  return { el };
}
