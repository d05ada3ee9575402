// The missions screen, a chunk of its own: a sheet over the honeycomb with the tabs Daily,
// Missions and Events. It keeps only its tab; every claim reloads the tab from the server.
import './missions.css';
import { isApiError } from '../../api/errors';
import { listen } from '../../base/dom';
import { DisposableStore, toDisposable } from '../../base/lifecycle';
import type { MissionView, RewardState } from '../../contract';
import { missionTitle, onLanguageChange, t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { liveAttr, liveText, releaseLabels } from '../../ui/labels';
import { showToast } from '../../ui/sheet';
import { emptyState, errorState, loadingIndicator } from '../../ui/status';
import { chestCard, ladderToggle } from '../rewards/chest';
import { claimDaily } from '../rewards/claim';
import { grantLabel } from '../rewards/rules';
import { missionRow } from './row';

export type MissionsTab = 'daily' | 'missions' | 'events';

const tabs: readonly { id: MissionsTab; key: string; picture: string }[] = [
  { id: 'daily', key: 'missions.tab.daily', picture: art.daily },
  { id: 'missions', key: 'missions.tab.missions', picture: art.missions },
  { id: 'events', key: 'missions.tab.events', picture: art.events },
];

/** "daily" and "events" pick those tabs; anything else shows the missions. */
export function missionsTab(route: TabRoute): MissionsTab {
  const first = route.rest[0];
  return first === 'daily' || first === 'events' ? first : 'missions';
}

const tabRoute = (tab: MissionsTab): TabRoute => ({ name: 'tab', id: 'missions', rest: tab === 'missions' ? [] : [tab] });

/** Another sheet or dialog is open above the screen: its Escape is not ours. */
const overlaid = (): boolean => document.querySelector('.sheet-host') !== null;

export function missionsScreen(ctx: ScreenContext, route: TabRoute): Screen {
  const tab = missionsTab(route);
  const app = document.getElementById('app');
  const home = () => ctx.navigate({ name: 'home' });
  const alive = ctx.isAlive;
  let token = 0;
  // What one rendering of the tab holds (the loading notice's timer); released by the next one.
  let shown = new DisposableStore();

  const switcher = elem(
    'div',
    { class: 'ms-switch', role: 'tablist', 'data-testid': 'ms-switch' },
    ...tabs.map(({ id, key, picture }) =>
      elem(
        'a',
        {
          class: `chip${id === tab ? ' on' : ''}`,
          role: 'tab',
          id: `ms-tab-${id}`,
          href: routeHref(tabRoute(id)),
          'aria-selected': String(id === tab),
          'aria-controls': 'ms-panel',
          'data-testid': `ms-switch-${id}`,
        },
        elem('img', { src: picture, alt: '', draggable: 'false' }),
        liveText(elem('span'), key),
      ),
    ),
  );
  const body = elem('div', { class: 'ms-body', id: 'ms-panel', role: 'tabpanel', 'aria-labelledby': `ms-tab-${tab}` });
  const backdrop = liveAttr(elem('button', { class: 'ms-back', type: 'button', 'data-testid': 'back', onclick: home }), 'aria-label', 'common.close');
  const grab = liveAttr(elem('button', { class: 'ms-grab', type: 'button', 'data-testid': 'ms-grab', onclick: home }), 'aria-label', 'common.close');
  const el = elem(
    'div',
    { class: 'ms-screen', 'data-testid': 'tab-missions', 'data-tab': tab },
    backdrop,
    elem(
      'section',
      { class: 'ms-panel', 'aria-labelledby': 'ms-heading' },
      grab,
      liveText(elem('h1', { class: 'title', id: 'ms-heading' }), 'tab.missions.title'),
      switcher,
      body,
    ),
  );

  function show(...content: Node[]): void {
    releaseLabels(body);
    body.replaceChildren(...content);
  }

  async function claimMission(mission: MissionView, button: HTMLButtonElement): Promise<void> {
    button.disabled = true;
    try {
      await ctx.api.claimMission(mission.id);
      await ctx.refreshWallet();
      ctx.toast.achievement(missionTitle(mission), grantLabel(mission.reward));
    } catch (error) {
      if (!isApiError(error, 'ALREADY_CLAIMED')) showToast(t('common.error'));
    }
    if (alive()) void load();
  }

  async function openChest(button: HTMLButtonElement): Promise<void> {
    button.disabled = true;
    const { ok, granted } = await claimDaily(ctx);
    if (ok) ctx.toast.achievement(t('reward.dailyTitle'), granted.map(grantLabel).join(', '));
    if (alive()) void load();
  }

  function missionList(missions: MissionView[], details: boolean): HTMLElement {
    if (missions.length === 0) return liveText(elem('p', { class: 'ms-none', 'data-testid': 'missions-none' }), 'missions.none');
    const now = Date.now();
    const onClaim = (mission: MissionView, button: HTMLButtonElement) => void claimMission(mission, button);
    return elem('ul', { class: 'ms-list', 'data-testid': 'mission-list' }, ...missions.map((m) => missionRow(m, { details, now, onClaim })));
  }

  function dailyTab(state: RewardState, missions: MissionView[]): Node[] {
    const card = chestCard(state, { claimTestid: 'daily-claim-inline', onClaim: (button) => void openChest(button) });
    card.el.append(ladderToggle(state, card.el));
    return [card.el, liveText(elem('h2', { class: 'ms-today' }), 'missions.today'), missionList(missions, false)];
  }

  async function load(): Promise<void> {
    const mine = ++token;
    shown.dispose();
    shown = new DisposableStore();
    show(loadingIndicator(shown));
    if (tab === 'events') {
      show(emptyState('missions.noEvent'));
      return;
    }
    try {
      const [missions, state] = await Promise.all([ctx.api.missions(), tab === 'daily' ? ctx.api.rewards() : null]);
      if (!alive() || mine !== token) return;
      show(...(state ? dailyTab(state, missions) : [missionList(missions, true)]));
    } catch (error) {
      if (!alive() || mine !== token) return;
      console.warn('[missions] load failed', error);
      show(errorState(() => void load(), error));
    }
  }

  // The honeycomb shows through behind the sheet; it must not take focus or clicks meanwhile.
  const behind = app?.querySelector('.petek-layer');
  app?.classList.add('over-petek');
  behind?.setAttribute('inert', '');
  ctx.disposables.add(
    listen(document, 'keydown', (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented || overlaid()) return;
      event.preventDefault();
      home();
    }),
  );
  // Grant labels and time left are drawn once per load; a language change draws the tab again.
  ctx.disposables.add(onLanguageChange(() => void load()));
  ctx.disposables.add(
    toDisposable(() => {
      shown.dispose();
      app?.classList.remove('over-petek');
      behind?.removeAttribute('inert');
    }),
  );
  void load();
  return { el };
}
