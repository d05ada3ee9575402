// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { routeHref } from '../../src/router/route';
import { heroArt } from '../../src/ui/art';
import { headgearTransform, heroFace, heroGrid, heroSquare, userHref, userRow } from '../../src/ui/avatar';

const top = (el: Element) => el.querySelector<HTMLImageElement>('img.tp');

describe('headgearTransform', () => {
  it.each([
    ['knight', 'translateY(-6.0%) scale(1.08)'],
    ['ninja', 'translateY(0.0%) scale(1)'],
    ['astronaut', 'translateY(0.0%) scale(1)'],
    ['wizard', 'translateY(-12.0%) scale(1)'],
    ['robot', 'translateY(-4.0%) scale(1.12)'],
    ['pirate', 'translateY(0.0%) scale(1)'],
    ['dragon', 'translateY(0.0%) scale(1)'],
  ])('%s -> %s', (heroId, expected) => expect(headgearTransform(heroId)).toBe(expected));
});

describe('heroSquare headgear', () => {
  it.each([
    // [head, topId, expected top picture, expected transform of]
    ['robot', 'knight', heroArt.knight.top, 'knight'],
    ['robot', undefined, heroArt.robot.top, 'robot'],
    ['wizard', 'no-such-hero', heroArt.wizard.top, 'wizard'],
    ['ninja', 'wizard', heroArt.wizard.top, 'wizard'],
  ] as const)('%s wearing %s', (heroId, topId, src, fitOf) => {
    const square = heroSquare(heroId, { topId });
    expect(square.querySelector<HTMLImageElement>('img.hd')?.getAttribute('src')).toBe(heroArt[heroId].head);
    expect(top(square)?.getAttribute('src')).toBe(src);
    expect(top(square)?.style.transform).toBe(headgearTransform(fitOf));
  });

  it('draws the head alone when bare or when no headgear is worn', () => {
    expect(top(heroSquare('knight', { bare: true }))).toBeNull();
    expect(top(heroSquare('knight', { topId: null }))).toBeNull();
    expect(heroSquare('knight', { bare: true }).querySelector('img.hd')).not.toBeNull();
  });
});

describe('hero picture copies', () => {
  const copies = (el: Element) =>
    [...el.querySelectorAll('img')].map((img) => [img.className, img.getAttribute('srcset'), img.getAttribute('sizes')]);
  const both = (id: 'knight' | 'robot', part: 'head' | 'top') => `${heroArt[id].small[part]} 256w, ${heroArt[id][part]} 512w`;

  it.each([
    ['a face, at its own size', heroFace('knight', { size: 46 }), [['hd', both('knight', 'head'), '46px'], ['tp', both('knight', 'top'), '46px']]],
    ['a tile', heroSquare('robot', { topId: 'knight' }), [['hd', both('robot', 'head'), '128px'], ['tp', both('knight', 'top'), '128px']]],
    ['a portrait drawn wider', heroSquare('robot', { bare: true, sizes: '220px' }), [['hd', both('robot', 'head'), '220px']]],
    // Only built-in heroes have a second copy; a photo or a server's picture is drawn as it is.
    ['a photo', heroFace('knight', { photoUrl: 'https://cdn.fyx.example/p/a.webp' }), [['ph', null, null]]],
    ['a server hero', heroSquare('dragon', { def: { head: 'https://cdn.fyx.example/h/head.webp' } }), [['hd', null, null]]],
  ])('%s', (_, el, expected) => expect(copies(el)).toEqual(expected));
});

describe('heroFace', () => {
  it('shows an approved photo alone, with the photo ring', () => {
    const face = heroFace('pirate', { photoUrl: 'https://cdn.fyx.example/p/a.webp', size: 44 });
    expect(face.classList.contains('photo')).toBe(true);
    expect([...face.querySelectorAll('img')].map((img) => img.getAttribute('src'))).toEqual(['https://cdn.fyx.example/p/a.webp']);
    expect(face.style.width).toBe('44px');
  });

  it('ignores a photo URL that fails the picture check and draws the hero', () => {
    const face = heroFace('pirate', { photoUrl: 'javascript:alert(1)' });
    expect(face.classList.contains('photo')).toBe(false);
    expect(face.querySelector('img.hd')?.getAttribute('src')).toBe(heroArt.pirate.head);
  });

  it('draws a hero that is not built in from its record, and nothing without one', () => {
    const def = { head: 'https://cdn.fyx.example/h/head.webp', top: 'https://cdn.fyx.example/h/top.webp' };
    const drawn = heroFace('dragon', { def });
    expect(drawn.querySelector('img.hd')?.getAttribute('src')).toBe(def.head);
    expect(top(drawn)?.getAttribute('src')).toBe(def.top);
    expect(heroFace('dragon').querySelector('img')).toBeNull();
  });

  it('is a labelled picture, or hidden from readers when decorative', () => {
    const face = heroFace('ninja');
    expect([face.getAttribute('role'), face.getAttribute('aria-label'), face.dataset.hero]).toEqual(['img', 'ninja', 'ninja']);
    const plain = heroFace('ninja', { alt: '' });
    expect([plain.getAttribute('role'), plain.getAttribute('aria-hidden')]).toEqual([null, 'true']);
  });
});

describe('heroGrid', () => {
  const heroes = [{ id: 'knight' }, { id: 'ninja' }, { id: 'wizard' }];
  const checked = (grid: HTMLElement) =>
    [...grid.querySelectorAll('[role="radio"]')].filter((b) => b.getAttribute('aria-checked') === 'true').map((b) => (b as HTMLElement).dataset.hero);

  it('marks the picked hero alone and reports it', () => {
    const onPick = vi.fn();
    const grid = heroGrid(heroes, 'knight', onPick);
    expect(checked(grid)).toEqual(['knight']);
    grid.querySelector<HTMLButtonElement>('[data-testid="hero-wizard"]')!.click();
    expect(checked(grid)).toEqual(['wizard']);
    expect(onPick).toHaveBeenCalledWith('wizard');
  });

  it('moves the choice with the arrow keys, wrapping around', () => {
    const onPick = vi.fn();
    const grid = heroGrid(heroes, 'knight', onPick);
    grid.querySelector('[data-testid="hero-knight"]')!.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowLeft', bubbles: true }));
    expect(checked(grid)).toEqual(['wizard']);
    expect(onPick).toHaveBeenLastCalledWith('wizard');
  });

  it('draws heads alone when bare', () => {
    const grid = heroGrid(heroes, null, () => {}, { bare: true });
    expect(checked(grid)).toEqual([]);
    expect(grid.querySelectorAll('img.tp')).toHaveLength(0);
    expect(grid.querySelectorAll('img.hd')).toHaveLength(3);
  });
});

describe('userRow', () => {
  const user = { handle: 'ayse_k', displayName: 'Ayşe', heroId: 'knight' };

  it('links to the profile route', () => {
    expect(userHref('a b/c')).toBe(routeHref({ name: 'tab', id: 'user', rest: ['a b/c'] }));
  });

  it.each([
    ['undefined', undefined, 'A', '#/user/ayse_k'],
    ['null', null, 'DIV', null],
    ['empty', '', 'DIV', null],
    ['given', '#/messages/ayse_k', 'A', '#/messages/ayse_k'],
  ])('href %s', (_case, href, tag, link) => {
    const row = userRow(user, { href });
    expect(row.tagName).toBe(tag);
    expect(row.getAttribute('href')).toBe(link);
    expect(row.className).toBe('qx-item user-row');
    expect(row.dataset.handle).toBe('ayse_k');
  });

  it('shows the name, the handle or a given line, the photo and the trailing control', () => {
    const trailing = document.createElement('button');
    const row = userRow({ ...user, photoUrl: 'https://cdn.fyx.example/p/ayse.webp' }, { trailing });
    expect(row.querySelector('.grow b')?.textContent).toBe('Ayşe');
    expect(row.querySelector('.grow small')?.textContent).toBe('@ayse_k');
    expect(row.querySelector('.hero-face')?.classList.contains('photo')).toBe(true);
    expect(row.lastElementChild).toBe(trailing);
    expect(userRow(user, { sub: 'Follows you' }).querySelector('small')?.textContent).toBe('Follows you');
  });
});
