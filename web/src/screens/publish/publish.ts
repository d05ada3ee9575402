// The publish tab: upload a home-made game pack for review, and the player's own games with their
// review state, sending to review and new versions.
import '../forms.css';
import './publish.css';
import { genre, type GameOwnerView, type Genre } from '../../contract';
import { onLanguageChange, t, tn } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import type { TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { liveAttr, liveText, releaseLabels } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { safeImageUrl } from '../../ui/url';
import { backLink } from '../../ui/widgets';
import { withAgeGate } from '../ageGate';
import { checkIcon, checkPack, uploadGame, type FileFacts, type FileProblem } from '../upload';
import { canSubmitGame, gameStatusTone, publishMissing, TITLE_MAX } from './rules';

const DESC_MAX = 2000;

const englishTitle = (game: GameOwnerView): string => game.title.en ?? '';

/** "pack.zip (1.2 MB)". */
const fileLine = (file: File): string => `${file.name} (${(file.size / 1_000_000).toFixed(1)} MB)`;

interface FilePicker {
  row: HTMLElement;
  file: () => File | null;
}

function filePicker(kind: 'pack' | 'icon', glyph: string, accept: string, check: (file: FileFacts) => FileProblem | null): FilePicker {
  let picked: File | null = null;
  const input = elem('input', { type: 'file', accept, hidden: true, tabindex: '-1', 'data-testid': `pub-${kind}` });
  liveAttr(input, 'aria-label', `publish.${kind}`);
  const name = liveText(elem('small', { class: 'pub-name', 'data-testid': `${kind}-name` }), 'publish.noFile');
  const forget = () => {
    picked = null;
    input.value = '';
    liveText(name, 'publish.noFile');
  };
  input.addEventListener('change', () => {
    const file = input.files?.[0];
    if (!file) return forget();
    const problem = check(file);
    if (problem) {
      showToast(t(`file.${problem}`));
      return forget();
    }
    picked = file;
    releaseLabels(name);
    name.textContent = fileLine(file);
  });
  // A picker closed without a choice forgets the earlier file, as the input itself does.
  input.addEventListener('cancel', forget);
  const button = elem(
    'button',
    { class: 'pub-pick', type: 'button', 'data-testid': `pick-${kind}`, onclick: () => input.click() },
    icon(glyph),
    elem('span', { class: 'grow' }, liveText(elem('b'), `publish.${kind}`), name),
  );
  return { row: elem('div', { class: 'pub-row' }, button, input), file: () => picked };
}

export function publishScreen(ctx: ScreenContext, _route: TabRoute): Screen {
  const isAlive = ctx.isAlive;
  let updating: GameOwnerView | null = null;

  const form = elem('section', { class: 'panel mk-panel pub-form', 'data-testid': 'publish-form' });
  const games = elem('div', { class: 'mk-games', 'data-testid': 'my-games' });
  const el = elem(
    'div',
    { class: 'mk mk-pub publish', 'data-testid': 'tab-publish' },
    elem(
      'div',
      { class: 'mk-wrap' },
      elem('img', { class: 'mk-bg', src: art.splashBg, alt: '', 'aria-hidden': 'true' }),
      elem('header', { class: 'mk-top' }, backLink('#/', 'back-btn'), elem('span', { class: 'sp' })),
      elem(
        'div',
        { class: 'mk-head' },
        lazyImg(art.mascotCheer, '', 'mascot'),
        liveText(elem('h1', { class: 'title' }), 'publish.heading'),
        liveText(elem('p'), 'publish.intro'),
      ),
      form,
      liveText(elem('h2', { class: 'mk-h' }), 'publish.mine'),
      games,
    ),
  );

  function buildForm(): void {
    releaseLabels(form);
    const game = updating;
    const pack = filePicker('pack', 'folder_zip', '.zip,application/zip', checkPack);
    const iconPick = filePicker('icon', 'image', 'image/png,image/jpeg,image/webp', checkIcon);
    const title = elem('input', { class: 'field', type: 'text', maxlength: TITLE_MAX, 'data-testid': 'pub-title' });
    title.value = game ? englishTitle(game) : '';
    liveAttr(liveAttr(title, 'placeholder', 'publish.title'), 'aria-label', 'publish.title');
    const desc = elem('textarea', { class: 'field', rows: 3, maxlength: DESC_MAX, 'data-testid': 'pub-desc' });
    desc.value = game?.description.en ?? '';
    liveAttr(liveAttr(desc, 'placeholder', 'publish.desc'), 'aria-label', 'publish.desc');
    const category = liveAttr(
      elem(
        'select',
        { class: 'field', 'data-testid': 'pub-cat' },
        liveText(elem('option', { value: '' }), 'publish.pickCategory'),
        ...genre.options.map((id) => liveText(elem('option', { value: id }), `cat.${id}`)),
      ),
      'aria-label',
      'publish.category',
    );
    category.value = game?.category ?? '';
    const status = elem('p', { class: 'pub-status', role: 'status', 'data-testid': 'pub-status' });
    const go = elem(
      'button',
      { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'pub-go' },
      icon('rocket_launch'),
      liveText(elem('span'), game ? 'publish.goUpdate' : 'publish.go'),
    );

    go.addEventListener('click', async () => {
      const packFile = pack.file();
      const iconFile = iconPick.file();
      const missing = publishMissing({ title: title.value, hasPack: !!packFile, hasIcon: !!iconFile, category: category.value as Genre | '' });
      if (missing.length > 0 || !packFile || !iconFile) {
        status.textContent = t('publish.missing', { what: missing.map((field) => t(`publish.p.${field}`)).join(', ') });
        return;
      }
      go.disabled = true;
      try {
        const upload = {
          pack: packFile,
          icon: iconFile,
          title: title.value,
          description: desc.value,
          category: category.value as Genre,
          ...(game ? { gameSlug: game.slug } : {}),
        };
        const made = await withAgeGate(() => uploadGame(ctx.api, upload, (step) => (status.textContent = t(`publish.step.${step}`))));
        if (!isAlive()) return;
        if (!made) {
          status.textContent = '';
          return;
        }
        status.textContent = t('publish.uploaded');
        updating = null;
        ctx.toast.achievement(t('publish.uploaded'), englishTitle(made) || made.slug);
        await loadGames();
        if (isAlive()) buildForm();
      } catch (error) {
        console.warn('[publish] upload failed', error);
        // The files and fields stay, so the player can try again.
        status.textContent = t('common.error');
      } finally {
        go.disabled = false;
      }
    });

    const badge = game
      ? elem('b', { class: 'pub-badge' }, t('publish.updateTitle', { name: englishTitle(game) }))
      : liveText(elem('b', { class: 'pub-badge' }), 'publish.newTitle');
    const instead = game
      ? elem(
          'button',
          {
            class: 'chip',
            type: 'button',
            'data-testid': 'pub-new-instead',
            onclick: () => {
              updating = null;
              buildForm();
            },
          },
          icon('close'),
          liveText(elem('span'), 'publish.newInstead'),
        )
      : null;
    form.replaceChildren(
      elem('div', { class: 'pub-badges' }, badge, instead),
      pack.row,
      liveText(elem('small', { class: 'pub-note' }), 'publish.packNote'),
      iconPick.row,
      title,
      desc,
      category,
      status,
      go,
    );
  }

  async function submit(game: GameOwnerView, button: HTMLButtonElement): Promise<void> {
    button.disabled = true;
    try {
      const sent = await withAgeGate(() => ctx.api.submitGame(game.slug));
      if (sent && isAlive()) {
        showToast(t('publish.sent'));
        void loadGames();
      }
    } catch {
      showToast(t('common.error'));
    } finally {
      button.disabled = false;
    }
  }

  function gameRow(game: GameOwnerView): HTMLElement {
    const version = game.currentVersion;
    const iconUrl = safeImageUrl(game.iconUrl);
    const failed = version?.test && !version.test.passed ? version.test.errors.slice(0, 2).join('; ') : '';
    const submitButton = canSubmitGame(game)
      ? elem(
          'button',
          { class: 'qx-btn primary', type: 'button', 'data-testid': 'submit-game', onclick: (event: Event) => void submit(game, event.currentTarget as HTMLButtonElement) },
          liveText(elem('span'), 'publish.submit'),
        )
      : null;
    const update = elem(
      'button',
      {
        class: 'qx-btn',
        type: 'button',
        'data-testid': 'update-game',
        onclick: () => {
          updating = game;
          buildForm();
          form.scrollIntoView({ behavior: 'smooth', block: 'start' });
        },
      },
      icon('upload'),
      liveText(elem('span'), 'publish.update'),
    );
    return elem(
      'div',
      { class: 'qx-item mk-game owner-game', 'data-slug': game.slug, 'data-status': game.status },
      lazyImg(iconUrl ?? art.games, '', 'mk-icon'),
      elem(
        'div',
        { class: 'grow' },
        elem('b', null, englishTitle(game) || game.slug),
        liveText(elem('span', { class: `mk-chip tone-${gameStatusTone(game.status)}` }), `publish.status.${game.status}`),
        version?.review.note ? elem('small', { class: 'note' }, version.review.note) : null,
        version?.findings.length ? elem('small', { class: 'findings' }, tn('publish.findings', version.findings.length, { n: version.findings.length })) : null,
        failed ? elem('small', { class: 'bad' }, failed) : null,
      ),
      elem('div', { class: 'mk-actions' }, submitButton, update),
    );
  }

  function loadGames(): Promise<void> {
    releaseLabels(games);
    return loadInto(
      games,
      isAlive,
      () => ctx.api.myGames(),
      (owned) => (owned.length === 0 ? liveText(elem('p', { class: 'muted', 'data-testid': 'no-games' }), 'publish.none') : owned.map(gameRow)),
      { owner: ctx.disposables },
    );
  }

  // A language change redraws the form (picked files are dropped with it) and the list.
  ctx.disposables.add(
    onLanguageChange(() => {
      buildForm();
      void loadGames();
    }),
  );
  buildForm();
  void loadGames();
  return { el };
}
