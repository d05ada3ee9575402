// The quest bar: daily, missions and events, each a link into the missions tab.
import { routeHref } from '../router/route';
import { art } from '../ui/art';
import { elem } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';

export interface QuestBar {
  el: HTMLElement;
  setDailyReady(ready: boolean): void;
  setEvents(live: boolean): void;
  dispose(): void;
}

function quest(rest: string[], testid: string, picture: string, caption: string, ...extra: Node[]): HTMLAnchorElement {
  return elem(
    'a',
    { class: 'q', href: routeHref({ name: 'tab', id: 'missions', rest }), 'data-testid': testid },
    elem('img', { src: picture, alt: '', draggable: 'false' }),
    liveText(elem('b'), caption),
    ...extra,
  );
}

export function createQuestBar(): QuestBar {
  const dot = elem('i', { class: 'dot', 'data-testid': 'daily-dot', hidden: true, 'aria-hidden': 'true' });
  const events = quest(['events'], 'quest-events', art.events, 'quest.events');
  const el = elem(
    'div',
    { class: 'quests' },
    quest(['daily'], 'quest-daily', art.daily, 'quest.daily', dot),
    quest([], 'quest-missions', art.missions, 'quest.missions'),
    events,
  );
  return {
    el,
    setDailyReady: (ready) => {
      dot.hidden = !ready;
    },
    setEvents: (live) => {
      events.classList.toggle('live', live);
    },
    dispose: () => releaseLabels(el),
  };
}
