// The bottom navigation: discover, the big play button and hero.
import { routeHref } from '../router/route';
import { art } from '../ui/art';
import { elem } from '../ui/elem';
import { liveAttr, liveText, releaseLabels } from '../ui/labels';
import type { NavTab } from './routing';

export interface NavBar {
  el: HTMLElement;
  setActive(tab: NavTab | null): void;
  setPlayEnabled(enabled: boolean): void;
  onPlay(handler: () => void): void;
  dispose(): void;
}

function tile(tab: NavTab, picture: string, caption: string): HTMLAnchorElement {
  return elem(
    'a',
    { class: 'tile', href: routeHref({ name: 'tab', id: tab, rest: [] }), 'data-testid': `nav-${tab}` },
    elem('span', { class: 'pic' }, elem('img', { src: picture, alt: '', draggable: 'false' })),
    liveText(elem('span', { class: 'cap' }), caption),
  );
}

export function createNavBar(): NavBar {
  const tiles: Record<NavTab, HTMLAnchorElement> = {
    discover: tile('discover', art.games, 'nav.discover'),
    hero: tile('hero', art.crown, 'nav.hero'),
  };
  const play = liveAttr(
    elem(
      'a',
      { class: 'play', href: '#/', role: 'button', 'data-testid': 'nav-play', 'aria-disabled': 'false' },
      elem('img', { src: art.play, alt: '', draggable: 'false' }),
      liveText(elem('b'), 'nav.play'),
    ),
    'aria-label',
    'nav.playFocused',
  );
  const el = liveAttr(elem('nav', { class: 'nav3' }, tiles.discover, play, tiles.hero), 'aria-label', 'nav.label');

  let handler: (() => void) | undefined;
  const press = (event: Event) => {
    // The play button acts on the focused cell; its link is only there for the role's sake.
    event.preventDefault();
    if (play.getAttribute('aria-disabled') !== 'true') handler?.();
  };
  // A link with the button role answers Space as well as Enter.
  const key = (event: KeyboardEvent) => {
    if (event.key === ' ') press(event);
  };
  play.addEventListener('click', press);
  play.addEventListener('keydown', key);

  return {
    el,
    setActive(active) {
      for (const [tab, link] of Object.entries(tiles)) {
        link.classList.toggle('on', tab === active);
        if (tab === active) link.setAttribute('aria-current', 'page');
        else link.removeAttribute('aria-current');
      }
    },
    setPlayEnabled(enabled) {
      play.setAttribute('aria-disabled', String(!enabled));
    },
    onPlay(next) {
      handler = next;
    },
    dispose() {
      play.removeEventListener('click', press);
      play.removeEventListener('keydown', key);
      releaseLabels(el);
    },
  };
}
