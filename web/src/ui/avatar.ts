// How players are drawn everywhere: a hero head with its headgear on top, or an approved photo.
import '../styles/avatar.css';
import { HERO_ART_SIZE, HERO_ART_SMALL_SIZE, heroArt, type HeroId } from './art';
import { elem, icon } from './elem';
import { liveAttr, liveText } from './labels';
import { radioButtons } from './radio';
import { safeImageUrl } from './url';

/** The pictures of a hero that is not built in (a hero record from the server). */
export interface HeroDef {
  head?: string;
  top?: string;
}

/** One picture of a hero; built-in heroes also have a smaller copy. */
interface Picture {
  src: string;
  small?: string;
}

interface HeroPictures {
  head: Picture | null;
  top: Picture | null;
}

/** How wide tiles and portraits draw a hero at most, in CSS pixels (a hint for picking a copy). */
const TILE_SIZES = '128px';

// Headgear is drawn at the head's size; these shift and scale it so it sits on the heads.
const headgearFit: Readonly<Record<string, { dy: number; s: number }>> = {
  knight: { dy: -0.06, s: 1.08 },
  wizard: { dy: -0.12, s: 1 },
  robot: { dy: -0.04, s: 1.12 },
};

/** The transform of a hero's headgear image, applied about the image centre. */
export function headgearTransform(heroId: string): string {
  const { dy, s } = headgearFit[heroId] ?? { dy: 0, s: 1 };
  return `translateY(${(dy * 100).toFixed(1)}%) scale(${s})`;
}

function pictures(heroId: string, def?: HeroDef): HeroPictures | null {
  if (Object.hasOwn(heroArt, heroId)) {
    const { head, top, small } = heroArt[heroId as HeroId];
    return { head: { src: head, small: small.head }, top: { src: top, small: small.top } };
  }
  if (!def) return null;
  const picture = (url: string | undefined): Picture | null => {
    const src = safeImageUrl(url);
    return src ? { src } : null;
  };
  return { head: picture(def.head), top: picture(def.top) };
}

// `sizes` says how wide the picture is drawn, so the engine fetches and decodes the small copy
// wherever it is sharp enough: a full-size hero decodes to 1 MiB, however small it is drawn.
function image({ src, small }: Picture, className: string, sizes: string): HTMLImageElement {
  const copies = small ? { srcset: `${small} ${HERO_ART_SMALL_SIZE}w, ${src} ${HERO_ART_SIZE}w`, sizes } : {};
  // The copies come before `src`, so that the full-size picture is never asked for first.
  return elem('img', { class: className, ...copies, src, alt: '', draggable: 'false', decoding: 'async' });
}

function headgear(picture: Picture, wearer: string, sizes: string): HTMLImageElement {
  const img = image(picture, 'tp', sizes);
  img.style.transform = headgearTransform(wearer);
  return img;
}

// An empty label makes the picture decorative (the name beside it says who it is).
function labelled<E extends HTMLElement>(el: E, alt: string): E {
  if (alt === '') {
    el.setAttribute('aria-hidden', 'true');
  } else {
    el.setAttribute('role', 'img');
    el.setAttribute('aria-label', alt);
  }
  return el;
}

export interface HeroFaceOptions {
  /** Width and height in pixels. */
  size?: number;
  /** Accessible label; the hero id by default, '' for a decorative face. */
  alt?: string;
  /** An approved photo; callers never pass one that is still in review. */
  photoUrl?: string | null;
  def?: HeroDef;
}

/** A circular face. */
export function heroFace(heroId: string, { size = 64, alt = heroId, photoUrl, def }: HeroFaceOptions = {}): HTMLSpanElement {
  const face = labelled(elem('span', { class: 'hero-face', 'data-hero': heroId }), alt);
  const sizes = `${size}px`;
  face.style.width = sizes;
  face.style.height = sizes;
  const photo = safeImageUrl(photoUrl);
  if (photo) {
    face.classList.add('photo');
    face.append(image({ src: photo }, 'ph', sizes));
    return face;
  }
  const art = pictures(heroId, def);
  if (art?.head) face.append(image(art.head, 'hd', sizes));
  if (art?.top) face.append(headgear(art.top, heroId, sizes));
  return face;
}

export interface HeroSquareOptions {
  alt?: string;
  photoUrl?: string | null;
  def?: HeroDef;
  /** The head alone, without headgear. */
  bare?: boolean;
  /** Another hero's headgear to wear; null for none. */
  topId?: string | null;
  /** How wide the square is drawn (an `<img sizes>` value), when wider than a tile. */
  sizes?: string;
}

/** A square portrait. */
export function heroSquare(
  heroId: string,
  { alt = heroId, photoUrl, def, bare = false, topId, sizes = TILE_SIZES }: HeroSquareOptions = {},
): HTMLSpanElement {
  const square = labelled(elem('span', { class: 'hero-sq', 'data-hero': heroId }), alt);
  const photo = safeImageUrl(photoUrl);
  if (photo) {
    square.classList.add('photo');
    square.append(image({ src: photo }, 'ph', sizes));
    return square;
  }
  const own = pictures(heroId, def);
  if (own?.head) square.append(image(own.head, 'hd', sizes));
  if (bare || topId === null) return square;
  // The fit always follows the hero whose headgear is drawn, whichever head wears it.
  const worn = topId === undefined ? null : pictures(topId)?.top;
  if (worn && topId) square.append(headgear(worn, topId, sizes));
  else if (own?.top) square.append(headgear(own.top, heroId, sizes));
  return square;
}

/** A hero's headgear alone in a square, as a headgear choice shows it; empty when it has none. */
export function headgearSquare(heroId: string, def?: HeroDef): HTMLSpanElement {
  const square = elem('span', { class: 'hero-sq hero-top-pic', 'aria-hidden': 'true' });
  const top = pictures(heroId, def)?.top;
  if (top) square.append(headgear(top, heroId, TILE_SIZES));
  return square;
}

/** One option of a picture radio group: a check mark when chosen, the picture and its name. */
export function pickOption(testid: string, picture: Node, name: Node): HTMLButtonElement {
  return elem(
    'button',
    { class: 'hero-opt', type: 'button', role: 'radio', 'data-testid': testid },
    elem('span', { class: 'ck' }, icon('check')),
    picture,
    name,
  );
}

export interface HeroChoice extends HeroDef {
  id: string;
}

/** A radio group of heroes; picking one marks it and calls `onPick`. */
export function heroGrid(
  heroes: readonly HeroChoice[],
  selectedId: string | null,
  onPick: (id: string) => void,
  { bare = false }: { bare?: boolean } = {},
): HTMLDivElement {
  const grid = liveAttr(
    elem('div', { class: 'hero-grid hx-opts', role: 'radiogroup', 'data-testid': 'hero-grid' }),
    'aria-label',
    'hero.pickTitle',
  );
  const options = heroes.map((hero) => {
    const name = elem('span', { class: 'nm' });
    if (Object.hasOwn(heroArt, hero.id)) liveText(name, `hero.name.${hero.id}`);
    else name.textContent = hero.id;
    const option = pickOption(`hero-${hero.id}`, heroSquare(hero.id, { def: hero, bare, alt: '' }), name);
    option.dataset.hero = hero.id;
    return option;
  });
  radioButtons(
    options,
    heroes.findIndex((hero) => hero.id === selectedId),
    (index) => onPick(heroes[index]!.id),
  );
  grid.append(...options);
  return grid;
}

/** The link to a player's profile. */
export function userHref(handle: string): string {
  return `#/user/${encodeURIComponent(handle)}`;
}

export interface UserLike {
  handle: string;
  displayName: string;
  heroId: string;
  photoUrl?: string | null;
}

export interface UserRowOptions {
  /** The small second line; "@handle" by default. */
  sub?: string;
  trailing?: Node | null;
  /** The row's link: the profile when undefined, none when null or empty. */
  href?: string | null;
}

/** One player in a list: face, name, a small line and an optional trailing control. */
export function userRow(user: UserLike, { sub, trailing, href }: UserRowOptions = {}): HTMLElement {
  const target = href === undefined ? userHref(user.handle) : href;
  const children = [
    heroFace(user.heroId, { size: 44, alt: '', photoUrl: user.photoUrl }),
    elem('div', { class: 'grow' }, elem('b', null, user.displayName), elem('small', null, sub ?? `@${user.handle}`)),
    trailing ?? null,
  ];
  return target
    ? elem('a', { class: 'qx-item user-row', href: target, 'data-handle': user.handle }, ...children)
    : elem('div', { class: 'qx-item user-row', 'data-handle': user.handle }, ...children);
}
