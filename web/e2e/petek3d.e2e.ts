// The 3D honeycomb in Chromium with software WebGL (SwiftShader), on the built client with the
// debug hook: rendering, frame and upload budgets, gestures, keys, context loss, accessibility
// and screenshots (in test-results/petek3d). Gestures are dispatched inside the page, because
// under software WebGL real input can arrive hundreds of milliseconds late.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { seriousViolations } from './axe';
import { built, contextsClosedAfterEachTest, launchChromium, serve, type Served } from './builds';
import { startupRewardsTaken } from './startup';
import { countWebGL, refuseWebGL } from './webgl.mjs';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/petek3d');

// Software WebGL on a shared machine: a page can take half a minute to come up.
vi.setConfig({ testTimeout: 180_000 });

let server: Served;
let browser: Browser;
let url: string;
const contexts = contextsClosedAfterEachTest();

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(await built('client'));
  url = server.url;
  browser = await launchChromium({ webgl: true });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

// Gives the page a short name for the view behind the debug hook.
const probeScript = `window.shellView = () => window.__fyxShell?.surface()?.view;`;

interface PageOptions {
  width?: number;
  height?: number;
  theme?: 'light' | 'dark';
  reducedMotion?: 'reduce' | 'no-preference';
  noWebGL?: boolean;
}

async function openHome({ width = 1280, height = 800, theme = 'dark', reducedMotion = 'no-preference', noWebGL = false }: PageOptions = {}) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion });
  contexts.push(context);
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  await context.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  await context.addInitScript(countWebGL);
  await context.addInitScript(probeScript);
  await context.addInitScript(startupRewardsTaken);
  if (noWebGL) await context.addInitScript(refuseWebGL);
  const page = await context.newPage();
  const logs: string[] = [];
  const errors: string[] = [];
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${url}/?shellcheck`, { waitUntil: 'commit' });
  await until(
    page,
    'the home view to come up',
    () => document.getElementById('app')?.getAttribute('data-view') === 'home' && !document.querySelector('.splash') && Reflect.has(window, '__fyxShell'),
  );
  await settled(page);
  return { page, logs, errors };
}

/**
 * Waits in the page for a condition, failing with what was awaited (and, with a view, its motion
 * state) when the bound passes. Motion steps are capped per frame, so at the few frames a second
 * of software WebGL on a loaded machine a settle takes seconds: the bounds are generous.
 */
async function until<A>(page: Page, what: string, ready: (arg: A) => unknown, arg?: A, timeout = 60_000): Promise<void> {
  try {
    // Playwright types the argument as it arrives in the page; the callers pass plain values.
    await page.waitForFunction(ready as (arg: unknown) => unknown, arg, { timeout, polling: 100 });
  } catch (error) {
    const state = await page
      .evaluate(`(() => { const v = window.shellView?.(); return v && JSON.stringify({ still: v.motion.still, needsRender: v.needsRender, running: v.running, pan: v.motion.pan, vel: v.motion.vel, target: v.motion.target }); })()`)
      .catch(() => 'unreadable');
    throw new Error(`timed out after ${timeout} ms waiting for ${what}; view: ${String(state)}`, { cause: error });
  }
}

/** Waits until the honeycomb is at rest and has drawn that rest. */
async function settled(page: Page): Promise<void> {
  await until(page, 'the honeycomb to settle', () => {
    const view = shellView();
    return !view || (view.motion.still && !view.needsRender);
  });
}

/**
 * Waits until every picture and font has arrived and been drawn: only then is rest truly idle. A
 * picture counts once the view's own cache holds it decoded, which can be well after its response.
 */
async function artArrived(page: Page): Promise<void> {
  await until(page, 'the pictures and fonts to arrive', () => {
    const fetched = performance.getEntriesByType('resource').map((entry) => (entry as PerformanceResourceTiming).responseEnd);
    const pictures = shellView()?.images.images.values() ?? [];
    return document.fonts.status === 'loaded' && ![...pictures].includes('pending') && performance.now() - Math.max(0, ...fetched) > 500;
  });
  await settled(page);
}

interface ViewProbe {
  motion: { still: boolean; pan: { x: number; y: number }; vel: { x: number; y: number }; target: unknown; dragging: { id: number } | null };
  needsRender: boolean;
  images: { images: Map<string, unknown> };
  focusSlot: number;
  focusAxial: { q: number; r: number };
  count: number;
  radius: number;
  renderNow(): void;
  frameStats(): { draws: number; triangles: number; instances: number; frames: number };
  litPixels(): number;
}

declare function shellView(): ViewProbe | undefined;

async function view<T>(page: Page, read: (view: ViewProbe) => T): Promise<T> {
  return page.evaluate(`(${read.toString()})(shellView())`) as Promise<T>;
}

async function counts(page: Page): Promise<{ draws: number; uploads: number }> {
  return page.evaluate(() => ({ ...(Reflect.get(window, '__gl') as { draws: number; uploads: number }) }));
}

/** Runs a pointer gesture in the page: each step is [type, dx, dy, pauseMs, pointerId?, buttons?]. */
async function gesture(page: Page, steps: [string, number, number, number, number?, number?][]): Promise<void> {
  await page.evaluate(async (list) => {
    const canvas = document.querySelector('.petek-canvas') as HTMLCanvasElement;
    const box = canvas.getBoundingClientRect();
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    for (const [type, dx, dy, pause, pointerId = 1, buttons] of list) {
      const pressed = type === 'pointerdown' || type === 'pointermove' ? 1 : 0;
      canvas.dispatchEvent(
        new PointerEvent(type, { pointerId, clientX: cx + dx, clientY: cy + dy, buttons: buttons ?? pressed, bubbles: true, isPrimary: pointerId === 1, pointerType: 'mouse' }),
      );
      if (pause > 0) await new Promise((resolve) => setTimeout(resolve, pause));
    }
  }, steps);
}

describe('rendering', () => {
  it.each([
    [480, 640, 6],
    [1280, 800, 8],
    [1920, 1080, 9],
  ])('at %i × %i is WebGL, lit, and builds %i rings in one draw call', async (width, height, rings) => {
    const { page, errors } = await openHome({ width, height });
    expect(await page.evaluate(() => (Reflect.get(window, '__fyxShell') as unknown as { surface(): { kind: string } }).surface().kind)).toBe('webgl');
    const cells = 1 + 3 * rings * (rings + 1);
    const stats = await view(page, (v) => {
      v.renderNow();
      return { ...v.frameStats(), lit: v.litPixels(), radius: v.radius };
    });
    expect(stats.radius).toBe(rings);
    expect(stats.instances).toBe(cells);
    expect(stats.draws).toBe(1);
    expect(stats.triangles).toBe(cells * 18);
    // The rings are capped, so on wide screens the honeycomb covers about a fifth of the canvas.
    expect(stats.lit).toBeGreaterThan(96 * 96 * 0.1);
    expect(errors).toEqual([]);
  });

  it('draws once per rendered frame and uploads nothing at rest', async () => {
    const { page } = await openHome();
    // Every render of the view is one draw call, also while panning. The view keeps rendering
    // its glow at rest, so each count of renders is read in the same task as the draw counter.
    const before = await page.evaluate(() => {
      const v = shellView() as unknown as { renderNow: (ts?: number) => void; renders: number };
      const render = v.renderNow.bind(v);
      v.renders = 0;
      v.renderNow = (ts?: number) => {
        v.renders++;
        render(ts);
      };
      return { ...(Reflect.get(window, '__gl') as { draws: number }) };
    });
    await gesture(page, [['pointerdown', 0, 0, 20], ['pointermove', -20, 0, 20], ['pointermove', -60, -10, 20], ['pointermove', -120, -20, 20], ['pointerup', -120, -20, 0]]);
    await settled(page);
    const { after, renders } = await page.evaluate(() => ({
      after: { ...(Reflect.get(window, '__gl') as { draws: number }) },
      renders: (shellView() as unknown as { renders: number }).renders,
    }));
    expect(renders).toBeGreaterThan(0);
    expect(after.draws - before.draws).toBe(renders);

    // At rest: the glow redraws at most about 30 times a second, and nothing is uploaded.
    await artArrived(page);
    const rest = await counts(page);
    const started = await page.evaluate(() => performance.now());
    await until(page, '1.5 s at rest', (from) => performance.now() - from > 1500, started);
    const ended = await page.evaluate(() => performance.now());
    const idle = await counts(page);
    expect(idle.uploads - rest.uploads).toBe(0);
    expect(idle.draws - rest.draws).toBeGreaterThan(0);
    expect(idle.draws - rest.draws).toBeLessThanOrEqual(Math.ceil(((ended - started) / 1000) * 31) + 1);
  });

  it('draws nothing at rest with reduced motion, nor while a tab covers the honeycomb', async () => {
    const { page } = await openHome({ reducedMotion: 'reduce' });
    const idleFor = async (ms: number) => {
      const from = await counts(page);
      const started = await page.evaluate(() => performance.now());
      await until(page, `${ms} ms at rest`, ([t, wait]) => performance.now() - t > wait, [started, ms]);
      const to = await counts(page);
      return { draws: to.draws - from.draws, uploads: to.uploads - from.uploads };
    };
    await artArrived(page);
    expect(await idleFor(1000)).toEqual({ draws: 0, uploads: 0 });

    const { page: covered } = await openHome();
    await covered.evaluate(() => (location.hash = '#/discover'));
    await until(covered, 'the tab to cover the honeycomb', () => document.getElementById('app')?.getAttribute('data-view') === 'tab');
    const from = await counts(covered);
    const started = await covered.evaluate(() => performance.now());
    await until(covered, '1 s covered', (t) => performance.now() - t > 1000, started);
    const to = await counts(covered);
    expect(to.draws - from.draws).toBe(0);
  });

  it('survives losing and regaining its WebGL context', async () => {
    const { page, errors } = await openHome();
    await page.evaluate(() => {
      const canvas = document.querySelector('.petek-canvas') as HTMLCanvasElement;
      const gl = (canvas.getContext('webgl2') ?? canvas.getContext('webgl')) as WebGLRenderingContext;
      const lose = gl.getExtension('WEBGL_lose_context');
      Reflect.set(window, '__lose', lose);
      return new Promise<void>((resolve) => {
        canvas.addEventListener('webglcontextlost', () => resolve(), { once: true });
        lose?.loseContext();
      });
    });
    await page.evaluate(() => {
      const canvas = document.querySelector('.petek-canvas') as HTMLCanvasElement;
      return new Promise<void>((resolve) => {
        canvas.addEventListener('webglcontextrestored', () => resolve(), { once: true });
        (Reflect.get(window, '__lose') as WEBGL_lose_context).restoreContext();
      });
    });
    await until(page, 'lit pixels after the restore', () => (shellView()?.litPixels() ?? 0) > 1000);
    expect(errors).toEqual([]);
  });

  it('shows the grid where the browser offers no WebGL', async () => {
    const { page, errors } = await openHome({ noWebGL: true });
    expect(await page.evaluate(() => (Reflect.get(window, '__fyxShell') as unknown as { surface(): { kind: string } }).surface().kind)).toBe('fallback');
    expect(await page.locator('.petek-fallback button').count()).toBe(25);
    expect(await page.locator('.petek-canvas').count()).toBe(0);
    expect(errors).toEqual([]);
  });
});

describe('interaction', () => {
  const focusState = (page: Page) =>
    page.evaluate(() => {
      const v = shellView()!;
      const pan = v.motion.pan;
      return {
        slot: v.focusSlot,
        axial: v.focusAxial,
        pan,
        route: location.hash,
        live: document.querySelector('.petek-host [aria-live]')?.textContent ?? '',
        described: document.querySelector('.petek-host')?.getAttribute('aria-description') ?? '',
        starsMoving: document.querySelector('.petek-stars')?.classList.contains('moving'),
      };
    });

  it('flings, coasts and settles on a cell, with focus, stars and announcement following', async () => {
    const { page } = await openHome();
    await gesture(page, [
      ['pointerdown', 0, 0, 16],
      ['pointermove', -30, 0, 16],
      ['pointermove', -80, 0, 16],
      ['pointermove', -130, 0, 16],
      ['pointermove', -180, 0, 0],
      ['pointerup', -180, 0, 0],
    ]);
    expect(await view(page, (v) => Math.hypot(v.motion.vel.x, v.motion.vel.y))).toBeGreaterThan(2.5);
    await settled(page);
    const state = await focusState(page);
    // Dragged 180 px left at 74 px a unit and then coasted: well past the first neighbour.
    expect(state.pan.x).toBeGreaterThan(180 / 74);
    expect(state.pan.y).toBe(-1.5 * state.axial.r);
    expect(state.slot).not.toBe(0);
    expect(state.live.length).toBeGreaterThan(0);
    expect(state.described.length).toBeGreaterThan(0);
  });

  it('does not coast when the pointer rested before letting go', async () => {
    const { page } = await openHome();
    await gesture(page, [
      ['pointerdown', 0, 0, 16],
      ['pointermove', -40, 0, 16],
      ['pointermove', -100, 0, 150],
      ['pointerup', -100, 0, 0],
    ]);
    const justAfter = await view(page, (v) => ({ vel: v.motion.vel, target: v.motion.target }));
    expect(justAfter.vel).toEqual({ x: 0, y: 0 });
    expect(justAfter.target).toEqual({ x: Math.sqrt(3), y: -0 });
    await settled(page);
    expect((await focusState(page)).axial).toEqual({ q: 1, r: 0 });
  });

  it('walks with the arrow keys by row and plays the focused game with Enter', async () => {
    const { page } = await openHome();
    await page.locator('[data-testid="petek"]').focus();
    const walk: [string, { q: number; r: number }][] = [
      ['ArrowUp', { q: 0, r: -1 }],
      ['ArrowUp', { q: 1, r: -2 }],
      // Row −2 is even: Down goes down-left; row −1 is odd: down-right.
      ['ArrowDown', { q: 0, r: -1 }],
      ['ArrowDown', { q: 0, r: 0 }],
      ['ArrowRight', { q: 1, r: 0 }],
      ['ArrowLeft', { q: 0, r: 0 }],
    ];
    for (const [key, axial] of walk) {
      await page.keyboard.press(key);
      await settled(page);
      expect((await focusState(page)).axial).toEqual(axial);
    }
    // Keyboard focus circles the focused cell, at the centre once settled, not the whole window.
    const ring = await page.evaluate(() => {
      const host = document.querySelector('[data-testid="petek"]')!;
      const circle = host.querySelector('.petek-ring')!;
      const box = circle.getBoundingClientRect();
      const frame = host.getBoundingClientRect();
      return {
        display: getComputedStyle(circle).display,
        hostOutline: getComputedStyle(host).outlineStyle,
        size: box.width,
        dx: box.x + box.width / 2 - (frame.x + frame.width / 2),
        frameWidth: frame.width,
      };
    });
    expect(ring).toMatchObject({ display: 'block', hostOutline: 'none' });
    expect(ring.size).toBeGreaterThan(60);
    expect(ring.size).toBeLessThan(ring.frameWidth / 4);
    expect(Math.abs(ring.dx)).toBeLessThan(4);
    await page.screenshot({ path: join(shots, 'keyboard-ring.png') });
    await page.keyboard.press('Enter');
    await until(page, 'the game to open', () => location.hash.startsWith('#/play/'));
  });

  it('focuses a tapped game, plays it on the second tap, and treats long presses and drags as no taps', async () => {
    const { page } = await openHome();
    // The cell right of the centre is slot 3, a game.
    const right = Math.sqrt(3) * 74;
    await gesture(page, [['pointerdown', right, 0, 30], ['pointerup', right, 0, 0]]);
    await settled(page);
    let state = await focusState(page);
    expect(state.axial).toEqual({ q: 1, r: 0 });
    expect(state.route).not.toContain('play');

    await gesture(page, [['pointerdown', 0, 0, 600], ['pointerup', 0, 0, 0]]);
    // A drag just at the threshold, resting before release so it does not fling away.
    await gesture(page, [['pointerdown', 0, 0, 10], ['pointermove', 7, 0, 150], ['pointerup', 7, 0, 0]]);
    await settled(page);
    state = await focusState(page);
    expect(state.route).not.toContain('play');
    expect(state.axial).toEqual({ q: 1, r: 0 });

    await gesture(page, [['pointerdown', 3, 2, 30], ['pointermove', 6, 2, 10], ['pointerup', 6, 2, 0]]);
    await until(page, 'the game to open', () => location.hash.startsWith('#/play/'));
  });

  it('reveals a tapped mystery cell and moves it to the centre', async () => {
    const { page } = await openHome();
    // Slot 11 is (2, 0); the cell to its right, (3, 0), is a mystery.
    await page.evaluate(() => (Reflect.get(window, '__fyxShell') as unknown as { surface(): { focusOn(s: number, i: boolean): void } }).surface().focusOn(11, true));
    await settled(page);
    const right = Math.sqrt(3) * 74;
    await gesture(page, [['pointerdown', right, 0, 30], ['pointerup', right, 0, 0]]);
    await settled(page);
    const state = await focusState(page);
    expect(state.axial).toEqual({ q: 3, r: 0 });
    const revealed = await page.evaluate((slot) => {
      const petek = (Reflect.get(window, '__fyxShell') as unknown as { petek: { contentAt(s: number): { kind: string } } }).petek;
      return petek.contentAt(slot).kind;
    }, state.slot);
    expect(revealed).toBe('game');
  });

  it('scrolls with the wheel, lines and Shift included', async () => {
    const { page } = await openHome();
    const wheel = (deltaY: number, deltaMode: number, shiftKey: boolean) =>
      page.evaluate(
        ([dy, mode, shift]) => {
          const canvas = document.querySelector('.petek-canvas') as HTMLCanvasElement;
          const event = new WheelEvent('wheel', { deltaY: dy as number, deltaMode: mode as number, shiftKey: shift as boolean, cancelable: true, bubbles: true });
          canvas.dispatchEvent(event);
          return event.defaultPrevented;
        },
        [deltaY, deltaMode, shiftKey],
      );
    expect(await wheel(111, 0, false)).toBe(true);
    await settled(page);
    expect((await focusState(page)).axial.r).toBe(1);
    expect(await wheel(8, 1, true)).toBe(true);
    await settled(page);
    expect((await focusState(page)).axial.r).toBe(1);
    expect((await focusState(page)).pan.x).toBeGreaterThan(0);
  });

  it('ignores a second pointer while one presses, and a lost release leaves no stuck press', async () => {
    const { page } = await openHome();
    await gesture(page, [
      ['pointerdown', 0, 0, 10, 1],
      ['pointerdown', 50, 50, 10, 2],
      ['pointermove', 300, 300, 10, 2],
      ['pointerup', 300, 300, 10, 2],
    ]);
    const during = await view(page, (v) => ({ pan: v.motion.pan, id: v.motion.dragging?.id }));
    expect(during).toEqual({ pan: { x: 0, y: -0 }, id: 1 });
    // The release of pointer 1 never comes; its next move has no button held.
    await gesture(page, [['pointermove', 20, 0, 10, 1, 0]]);
    expect(await view(page, (v) => v.motion.dragging)).toBeNull();
    await settled(page);
    await gesture(page, [['pointerdown', 0, 0, 16, 3], ['pointermove', -100, 0, 16, 3], ['pointermove', -100, 0, 150, 3], ['pointerup', -100, 0, 0, 3]]);
    await settled(page);
    expect((await focusState(page)).axial).toEqual({ q: 1, r: 0 });
  });
});

describe('looks', () => {
  it.each(['dark', 'light'] as const)('has no serious accessibility violation in the %s theme', async (theme) => {
    const { page } = await openHome({ theme });
    expect(await seriousViolations(page)).toEqual([]);
  });

  it.each([
    ['dark', 480, 640],
    ['dark', 1280, 800],
    ['light', 480, 640],
    ['light', 1280, 800],
  ] as const)('keeps a %s screenshot at %i × %i', async (theme, width, height) => {
    const { page } = await openHome({ theme, width, height });
    await until(page, 'the stars to stand still', () => !document.querySelector('.petek-stars')?.classList.contains('moving'));
    await page.screenshot({ path: join(shots, `home-${theme}-${width}x${height}.png`) });
    expect(await view(page, (v) => v.litPixels())).toBeGreaterThan(1000);
  });
});
