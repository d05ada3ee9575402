// The hero card editor: a title and up to three favourite games.
import type { PlatformApi } from '../../api';
import type { DisposableStore } from '../../base/lifecycle';
import type { GameCard, Me } from '../../contract';
import { t } from '../../i18n';
import { elem } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { openSheet, showToast } from '../../ui/sheet';
import { setMe } from '../../ui/state';
import { TITLE_MAX, toggleFavourite } from './rules';

export interface CardEditorOptions {
  api: Pick<PlatformApi, 'updateMe'>;
  me: Me;
  games: readonly GameCard[];
  owner: DisposableStore;
  /** After a save: the hub reloads. */
  onSaved: () => void;
}

export function openCardEditor({ api, me, games, owner, onSaved }: CardEditorOptions): void {
  const sheet = openSheet({ title: t('kunye.edit'), testid: 'kunye-sheet', owner });
  let chosen = [...me.kunye.favGames];
  const title = elem('input', {
    type: 'text',
    class: 'field',
    id: 'kunye-title',
    maxlength: TITLE_MAX,
    autocomplete: 'off',
    value: me.kunye.title,
    'data-testid': 'kunye-title',
  });
  // A favourite the catalogue no longer lists keeps a chip, so it can still be taken off.
  const known = new Set(games.map((game) => game.slug));
  const options = [
    ...games.map((game) => ({ slug: game.slug, title: game.title })),
    ...chosen.filter((slug) => !known.has(slug)).map((slug) => ({ slug, title: slug })),
  ];
  const chips = options.map(({ slug, title: name }) =>
    elem('button', { class: 'chip', type: 'button', 'data-slug': slug, 'data-testid': `fav-${slug}` }, name),
  );
  const mark = () =>
    chips.forEach((chip, index) => {
      const on = chosen.includes(options[index]!.slug);
      chip.classList.toggle('on', on);
      chip.setAttribute('aria-pressed', String(on));
    });
  chips.forEach((chip, index) =>
    chip.addEventListener('click', () => {
      chosen = toggleFavourite(chosen, options[index]!.slug);
      mark();
    }),
  );
  mark();

  const save = liveText(elem('button', { class: 'qx-btn primary wide', type: 'submit', 'data-testid': 'kunye-save' }), 'common.save');
  const form = elem(
    'form',
    { class: 'hero-editor', novalidate: true },
    liveText(elem('label', { class: 'field-label', for: 'kunye-title' }), 'kunye.titleLabel'),
    title,
    liveText(elem('span', { class: 'field-label', id: 'kunye-favs-label' }), 'kunye.favs'),
    chips.length > 0
      ? elem('div', { class: 'hero-chips', role: 'group', 'aria-labelledby': 'kunye-favs-label' }, ...chips)
      : liveText(elem('p', { class: 'note' }), 'kunye.noPlayed'),
    elem('div', { class: 'sheet-actions' }, save),
  );
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    save.disabled = true;
    try {
      setMe(await api.updateMe({ kunye: { title: title.value.trim(), favGames: chosen } }));
    } catch {
      // The sheet stays open with everything the player entered.
      showToast(t('common.error'));
      save.disabled = false;
      return;
    }
    sheet.close();
    onSaved();
  });
  sheet.body.append(form);
  title.focus();
}
