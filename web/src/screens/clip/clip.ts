// The clip tab: pick a video, tie it to a game, add a caption and send it; below, the player's clips.
import '../forms.css';
import './clip.css';
import type { GameCard } from '../../contract';
import { t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { elem, icon } from '../../ui/elem';
import { liveAttr, liveLine, liveText, releaseLabels } from '../../ui/labels';
import { loadInto } from '../../ui/load';
import { showToast } from '../../ui/sheet';
import { tabHead } from '../../ui/widgets';
import { withAgeGate } from '../ageGate';
import { checkClip, measureDuration, uploadClip } from '../upload';
import { ownClips } from './ownClips';

/** Sent when the length could not be read. */
export const UNKNOWN_DURATION_S = 10;

export const clipSeconds = (measured: number | null): number => Math.max(1, Math.round(measured ?? UNKNOWN_DURATION_S));

export const fileLine = (file: File): string => `${file.name} (${(file.size / 1_000_000).toFixed(1)} MB)`;

export function clipScreen(ctx: ScreenContext, _route: TabRoute): Screen {
  const alive = ctx.isAlive;
  const mine = ownClips(ctx.api, ctx.disposables);
  const body = elem('div', { class: 'clip-body' });
  const el = elem(
    'div',
    { class: 'tab-body', 'data-testid': 'tab-clip' },
    tabHead('clip.title', { back: routeHref({ name: 'tab', id: 'discover', rest: [] }) }),
    body,
  );

  function form(games: readonly GameCard[]): Node[] {
    let picked: File | null = null;
    let seconds: number | null = null;
    let slug = '';
    let pickToken = 0;

    const input = elem('input', {
      type: 'file',
      accept: 'video/mp4,video/quicktime,video/webm',
      class: 'picker-input',
      tabindex: '-1',
      'data-testid': 'clip-file',
    });
    liveAttr(input, 'aria-label', 'clip.upload');
    const name = liveText(elem('span', { class: 'clip-name', 'data-testid': 'clip-name' }), 'publish.noFile');
    const pick = elem(
      'button',
      { class: 'qx-btn', type: 'button', 'data-testid': 'pick-clip', onclick: () => input.click() },
      icon('videocam'),
      liveText(elem('span'), 'clip.pick'),
    );
    const forget = () => {
      picked = null;
      seconds = null;
      input.value = '';
      liveText(name, 'publish.noFile');
    };
    input.addEventListener('change', async () => {
      const file = input.files?.[0];
      const mineToken = ++pickToken;
      if (!file) return;
      // Type and size need no probe; only a video worth sending is opened to read its length.
      let problem = checkClip(file, null);
      const measured = problem ? null : await measureDuration(file);
      if (!alive() || mineToken !== pickToken) return;
      problem ??= checkClip(file, measured);
      if (problem) {
        showToast(t(`file.${problem}`));
        forget();
        return;
      }
      picked = file;
      seconds = measured;
      releaseLabels(name);
      name.textContent = fileLine(file);
    });

    const select = elem(
      'select',
      { class: 'field', 'data-testid': 'clip-game-select', id: 'clip-game' },
      liveText(elem('option', { value: '' }), 'clip.pickGame'),
      ...games.map((game) => elem('option', { value: game.slug }, game.title)),
    );
    liveAttr(select, 'aria-label', 'clip.game');
    select.addEventListener('change', () => (slug = select.value));

    const caption = elem('input', { type: 'text', class: 'field', maxlength: 80, 'data-testid': 'clip-title' });
    liveAttr(liveAttr(caption, 'placeholder', 'clip.titlePh'), 'aria-label', 'clip.titlePh');
    const bar = elem('span');
    const progress = elem('div', { class: 'progress', hidden: true, 'data-testid': 'clip-progress' }, bar);
    const status = elem('p', { class: 'status-line', role: 'status', 'data-testid': 'clip-status' });
    const say = liveLine(status);
    const go = elem(
      'button',
      { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'clip-go' },
      icon('upload'),
      liveText(elem('span'), 'clip.go'),
    );

    go.addEventListener('click', async () => {
      const file = picked;
      if (!file || !slug) {
        say(() => t('clip.missing'));
        return;
      }
      go.disabled = true;
      progress.hidden = false;
      say(() => t('clip.uploading'));
      try {
        const clip = await withAgeGate(
          () =>
            uploadClip(ctx.api, file, { gameSlug: slug, durationS: clipSeconds(seconds), title: caption.value }, (share) => {
              bar.style.width = `${Math.round(share * 100)}%`;
            }),
          ctx.api,
        );
        if (!alive()) return;
        if (clip === undefined) {
          say(() => '');
        } else {
          say(() => `${t('clip.sent')} - ${t('clip.review')}`);
          ctx.toast.achievement(t('clip.sent'), t('clip.review'));
          forget();
          caption.value = '';
          progress.hidden = true;
          bar.style.width = '0';
          mine.reload();
        }
      } catch (error) {
        console.warn('[clip] upload failed', error);
        if (alive()) say(() => t('common.error'));
      } finally {
        go.disabled = false;
      }
    });

    return [
      liveText(elem('p', { class: 'clip-intro' }), 'clip.intro'),
      elem(
        'div',
        { class: 'panel clip-form' },
        elem('div', { class: 'clip-file-row' }, pick, name, input),
        liveText(elem('label', { class: 'field-label', for: 'clip-game' }), 'clip.game'),
        select,
        liveText(elem('p', { class: 'note' }), 'clip.gameNote'),
        caption,
        progress,
        status,
        go,
      ),
      mine.el,
    ];
  }

  void loadInto(body, alive, () => ctx.api.games(), form, { owner: ctx.disposables });
  mine.reload();

  return { el };
}
