// The hero picker: head, headgear where the account supports it, mount, or the player's photo.
import type { HeroView, InventoryItem, Me } from '../../contract';
import { t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref, type TabRoute } from '../../router/route';
import { art } from '../../ui/art';
import { headgearSquare, heroGrid, heroSquare, pickOption } from '../../ui/avatar';
import { elem, icon } from '../../ui/elem';
import { liveHxHeader } from '../../ui/hx';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { loadInto } from '../../ui/load';
import { radioButtons } from '../../ui/radio';
import { showToast } from '../../ui/sheet';
import { getMe, setMe } from '../../ui/state';
import { emptyState } from '../../ui/status';
import { choosePhoto } from '../settings/photo';
import { heroName } from './names';
import { chooseHead, chooseTop, mountChoices, mountLabel, pickRequest, pickerState, type PickerState } from './rules';

interface PickerData {
  heroes: HeroView[];
  me: Me;
  inventory: InventoryItem[];
}

const hubRoute: TabRoute = { name: 'tab', id: 'hero', rest: [] };

/** A labelled radio group of picture options; `onPick` gets the index chosen. */
function choiceGroup(testid: string, labelKey: string, options: HTMLButtonElement[], selected: number, onPick: (index: number) => void): HTMLElement {
  radioButtons(options, selected, onPick);
  return liveAttr(elem('div', { class: 'hero-grid hx-opts', role: 'radiogroup', 'data-testid': testid }, ...options), 'aria-label', labelKey);
}

function iconPicture(name: string): HTMLElement {
  return elem('span', { class: 'hero-sq hero-icon-pic', 'aria-hidden': 'true' }, icon(name));
}

function section(titleKey: string, content: Node): HTMLElement {
  return elem('section', { class: 'hero-pick-part' }, liveText(elem('h2', { class: 'hero-panel-title' }), titleKey), content);
}

// The preview's width in the style sheet, min(220px, 56vw), as the picture's `sizes`.
const PREVIEW_SIZES = '(max-width: 392px) 56vw, 220px';

function pickerBody(ctx: ScreenContext, isAlive: () => boolean, { heroes, me, inventory }: PickerData): Node[] {
  if (heroes.length === 0) return [emptyState('hero.pickEmpty', { mascot: 'think' })];
  let state: PickerState = pickerState(me);
  const mounts = mountChoices(inventory);
  let mount = mounts.equipped;

  const preview = elem('div', { class: 'hx-preview' });
  const caption = elem('p', { class: 'hero-caption', 'aria-live': 'polite', 'data-testid': 'hero-caption' });
  function drawPreview(): void {
    preview.replaceChildren(heroSquare(state.head, { alt: '', topId: state.top, sizes: PREVIEW_SIZES }));
    const parts = [t('hero.headOf', { name: heroName(state.head) })];
    if (state.top !== null) parts.push(t('hero.topOf', { name: heroName(state.top) }));
    caption.textContent = parts.join(' · ');
  }
  drawPreview();

  const parts: Node[] = [
    elem('div', { class: 'hero-preview-wrap' }, preview, caption),
    section(
      'hero.pickHead',
      heroGrid(heroes, state.head, (id) => {
        state = chooseHead(state, id);
        drawPreview();
      }, { bare: true }),
    ),
  ];

  if (state.headgear) {
    const tops: (string | null)[] = [null, ...heroes.map((hero) => hero.id)];
    const options = [
      pickOption('top-none', iconPicture('block'), liveText(elem('span', { class: 'nm' }), 'hero.none')),
      ...heroes.map((hero) => pickOption(`top-${hero.id}`, headgearSquare(hero.id, hero), elem('span', { class: 'nm' }, heroName(hero.id)))),
    ];
    parts.push(
      section(
        'hero.pickTop',
        choiceGroup('top-grid', 'hero.pickTop', options, tops.indexOf(state.top), (index) => {
          state = chooseTop(state, tops[index] ?? null);
          drawPreview();
        }),
      ),
    );
  }

  if (mounts.owned.length > 0) {
    const choices: (string | null)[] = [null, ...mounts.owned];
    const options = [
      pickOption('mount-none', iconPicture('directions_walk'), liveText(elem('span', { class: 'nm' }), 'hero.onFoot')),
      ...mounts.owned.map((id) =>
        pickOption(
          `mount-${id}`,
          elem('span', { class: 'hero-sq hero-mount-pic', 'aria-hidden': 'true' }, lazyImg(id === 'mount_unicorn' ? art.mountUnicorn : art.crown, '', 'art')),
          liveText(elem('span', { class: 'nm' }), mountLabel(id)),
        ),
      ),
    ];
    parts.push(
      section(
        'hero.pickMount',
        choiceGroup('mount-grid', 'hero.pickMount', options, choices.indexOf(mount), (index) => {
          mount = choices[index] ?? null;
        }),
      ),
    );
  }

  const photo = elem(
    'button',
    { class: 'qx-item hero-photo-row', type: 'button', 'data-testid': 'hero-photo' },
    icon('photo_camera'),
    elem('span', { class: 'grow' }, liveText(elem('b'), 'hero.usePhoto'), liveText(elem('small', { class: 'note' }), 'hero.usePhotoNote')),
  );
  photo.addEventListener('click', async () => {
    if ((await choosePhoto(ctx.api)) && isAlive()) ctx.navigate(hubRoute);
  });

  const save = liveText(elem('button', { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'hero-choose' }), 'common.save');
  save.addEventListener('click', async () => {
    save.disabled = true;
    try {
      const { heroId, topId } = pickRequest(state);
      setMe(await ctx.api.pickHero(heroId, topId));
      if (mount !== mounts.equipped) await ctx.api.equipMount(mount);
    } catch {
      // The choices stay on screen for another try.
      showToast(t('common.error'));
      save.disabled = false;
      return;
    }
    if (isAlive()) ctx.navigate(hubRoute);
  });
  parts.push(photo, save);
  return parts;
}

export function pickerView(ctx: ScreenContext, isAlive: () => boolean): HTMLElement {
  const head = liveHxHeader('hero.pickTitle', { back: routeHref(hubRoute), size: 24 });
  const body = elem('div', { class: 'hero-body' });
  const load = async (): Promise<PickerData> => {
    const [heroes, me, inventory] = await Promise.all([
      ctx.api.heroes(),
      getMe(),
      // Without the inventory there is simply no mount to offer.
      ctx.api.inventory().catch((): InventoryItem[] => []),
    ]);
    return { heroes, me, inventory };
  };
  void loadInto(body, isAlive, load, (data) => pickerBody(ctx, isAlive, data), { owner: ctx.disposables });
  return elem('div', { class: 'tab-body hero-screen', 'data-testid': 'tab-hero', 'data-hero-view': 'pick' }, head, body);
}
