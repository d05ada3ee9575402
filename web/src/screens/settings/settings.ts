// The settings tab: the player's honeycomb, profile shortcuts, appearance and language, and the
// account. The screen redraws itself when the honeycomb, the language or the theme changes.
import '../forms.css';
import './settings.css';
import { DisposableStore } from '../../base/lifecycle';
import { currentLanguage, languageNames, onLanguageChange, setLanguage, storeLanguage, supportedLanguages, t, tn, type LanguageTag } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { elem, icon } from '../../ui/elem';
import { liveText, releaseLabels } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { showToast } from '../../ui/sheet';
import { onThemeChange, setThemePreference, themePreference, type ThemePreference } from '../../ui/theme';
import { tabHead } from '../../ui/widgets';
import { accountSection } from './account';
import { choosePhoto } from './photo';

const themeChoices: readonly ThemePreference[] = ['dark', 'light', 'system'];

export function settingsScreen(ctx: ScreenContext): Screen {
  const el = elem('div', { class: 'tab-body settings', 'data-testid': 'tab-settings' });
  let drawn = new DisposableStore();

  function petekColumn(): HTMLElement {
    const { cells } = ctx.petek.model;
    const games = [...cells.entries()].sort(([a], [b]) => a - b).map(([, game]) => game);
    const list = elem(
      'div',
      { class: 'stack', 'data-testid': 'petek-list' },
      ...(games.length === 0
        ? [liveText(elem('p', { class: 'note' }), 'edit.empty')]
        : games.map((game) =>
            elem(
              'div',
              { class: 'qx-item petek-row', 'data-slug': game.slug },
              game.iconUrl ? lazyImg(game.iconUrl, '', 'petek-icon') : elem('span', { class: 'petek-icon' }),
              elem('div', { class: 'grow' }, elem('b', null, game.title), elem('small', { class: 'note' }, tn('edit.playedTimes', ctx.petek.plays(game.slug)))),
              liveText(
                elem('button', { class: 'qx-btn', type: 'button', 'data-testid': `remove-${game.slug}`, onclick: () => ctx.petek.remove(game.slug) }),
                'edit.remove',
              ),
            ),
          )),
    );
    const reset = elem('button', { class: 'qx-btn danger-btn wide', type: 'button', 'data-testid': 'petek-reset' }, icon('restart_alt'));
    liveText(reset.appendChild(elem('span')), 'edit.reset');
    reset.addEventListener('click', async () => {
      reset.disabled = true;
      try {
        await ctx.petek.reset();
      } catch {
        showToast(t('common.error'));
        reset.disabled = false;
      }
    });
    return elem(
      'section',
      { class: 'settings-col' },
      liveText(elem('h2', { class: 'section-title' }), 'edit.petek'),
      list,
      reset,
      liveText(elem('p', { class: 'note' }), 'edit.resetNote'),
    );
  }

  function profileColumn(owner: DisposableStore): HTMLElement {
    const stored = themePreference();
    const themeButtons = themeChoices.map((choice) =>
      liveText(
        elem('button', {
          class: choice === stored ? 'chip on' : 'chip',
          type: 'button',
          'aria-pressed': String(choice === stored),
          'data-testid': `theme-${choice}`,
          onclick: () => setThemePreference(choice),
        }),
        `edit.theme.${choice}`,
      ),
    );
    const appearance = elem(
      'div',
      { class: 'panel', id: 'settings-appearance' },
      liveText(elem('h3', { id: 'appearance-title' }), 'edit.appearance'),
      elem('div', { class: 'segmented', role: 'group', 'aria-labelledby': 'appearance-title' }, ...themeButtons),
      liveText(elem('label', { class: 'field-label', for: 'settings-lang' }), 'edit.language'),
      elem(
        'select',
        {
          class: 'field',
          id: 'settings-lang',
          'data-testid': 'lang',
          onchange: (event: Event) => {
            const tag = (event.target as HTMLSelectElement).value as LanguageTag;
            storeLanguage(tag);
            void setLanguage(tag);
          },
        },
        ...supportedLanguages.map((tag) => elem('option', { value: tag, selected: tag === currentLanguage(), lang: tag }, languageNames[tag])),
      ),
    );
    const showAppearance = () => {
      const smooth = globalThis.matchMedia?.('(prefers-reduced-motion: reduce)').matches !== true;
      appearance.scrollIntoView({ behavior: smooth ? 'smooth' : 'auto', block: 'start' });
      themeButtons[themeChoices.indexOf(stored)]?.focus({ preventScroll: true });
    };
    const rowButton = (testid: string, iconName: string, titleKey: string, noteKey: string, onclick: () => void) =>
      elem(
        'button',
        { class: 'qx-item row-button', type: 'button', 'data-testid': testid, onclick },
        icon(iconName),
        elem('span', { class: 'grow' }, liveText(elem('b'), titleKey), liveText(elem('small', { class: 'note' }), noteKey)),
      );
    return elem(
      'section',
      { class: 'settings-col' },
      liveText(elem('h2', { class: 'section-title' }), 'edit.profile'),
      elem(
        'a',
        { class: 'qx-item row-button', href: routeHref({ name: 'tab', id: 'hero', rest: [] }) },
        icon('face'),
        elem('span', { class: 'grow' }, liveText(elem('b'), 'edit.pickHero'), liveText(elem('small', { class: 'note' }), 'edit.pickHeroNote')),
      ),
      rowButton('settings-photo', 'photo_camera', 'edit.upload', 'edit.uploadNote', () => void choosePhoto(ctx.api)),
      rowButton('settings-appearance', 'palette', 'edit.appearance', 'edit.appearanceNote', showAppearance),
      appearance,
      ...accountSection(ctx.api, owner, () => {
        location.hash = '#/';
        location.reload();
      }),
    );
  }

  function draw(): void {
    drawn.dispose();
    drawn = ctx.disposables.add(new DisposableStore());
    releaseLabels(el);
    el.replaceChildren(
      tabHead('edit.title', { back: '#/' }),
      elem('div', { class: 'settings-cols' }, petekColumn(), profileColumn(drawn)),
    );
  }

  draw();
  ctx.disposables.add(ctx.petek.on({ changed: draw }));
  ctx.disposables.add(onLanguageChange(draw));
  ctx.disposables.add(onThemeChange(draw));
  return { el };
}
