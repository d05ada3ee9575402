// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError, GameNotFound, GameNotPlayable } from '../../src/api/errors';
import type { GameCard } from '../../src/contract';
import type { PlayResult } from '../../src/game/last-result';
import type { ScreenLaunch } from '../../src/game/loading';
import type { GameRunOptions } from '../../src/game/run';
import { GameScreen, type GameScreenOptions, type ResultModule, type ScreenApi } from '../../src/game/screen';
import { deferred, type Deferred } from '../support/doubles';

const launchOf = (slug: string, orientation: ScreenLaunch['orientation'] = 'portrait'): ScreenLaunch => ({
  slug,
  title: slug,
  kind: 'studio',
  orientation,
  iconUrl: null,
  packUrl: `http://127.0.0.1:9/${slug}/index.html`,
  gameOrigin: 'http://127.0.0.1:9',
  build: '1',
  sdk: true,
  caps: {},
  playerId: 'p_1',
  sizeMb: 4,
});

const result: PlayResult = { slug: 'sky', score: 10, best: false, rank: null, rankScope: 'global', stars: 2, skor: 3, coins: null, at: 0 };

interface Rig {
  screen: GameScreen;
  launches: Map<string, Deferred<ScreenLaunch>>;
  runs: { options: GameRunOptions; closed: boolean }[];
  wallet: Deferred<{ coins: number }>;
  exits: number;
  plays: string[];
}

function rig(overrides: Partial<GameScreenOptions> = {}): Rig {
  const launches = new Map<string, Deferred<ScreenLaunch>>();
  const wallet = deferred<{ coins: number }>();
  const state: Rig = { launches, runs: [], wallet, exits: 0, plays: [], screen: null! };
  const api = {
    gameLaunch: (slug: string) => {
      const answer = deferred<ScreenLaunch>();
      launches.set(slug, answer);
      return answer.promise;
    },
    wallet: () => wallet.promise,
  } as unknown as ScreenApi;
  const resultModule: ResultModule = {
    renderResult: ({ result: shown }) => Object.assign(document.createElement('div'), { className: 'result-stub', textContent: String(shown.score) }),
    shareResult: async () => undefined,
  };
  state.screen = new GameScreen({
    api,
    cardFor: async (slug) => ({ slug, title: `Title ${slug}`, iconUrl: null }) as unknown as GameCard,
    onExit: () => void (state.exits += 1),
    onPlay: (slug) => void state.plays.push(slug),
    createRun: (options) => {
      const run = { options, closed: false };
      state.runs.push(run);
      return { start: () => undefined, close: async () => void (run.closed = true) };
    },
    loadResult: async () => resultModule,
    ...overrides,
  });
  document.body.append(state.screen.el);
  return state;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const byTestId = (root: Element, id: string) => root.querySelector(`[data-testid="${id}"]`);

function viewport(width: number, height: number): void {
  (window as unknown as { happyDOM: { setViewport(size: { width: number; height: number }): void } }).happyDOM.setViewport({ width, height });
}

beforeEach(() => viewport(1280, 800));
afterEach(() => {
  document.body.replaceChildren();
  vi.restoreAllMocks();
});

describe('the game screen', () => {
  it('takes focus when it opens; a runtime chunk that cannot be had fails with a retry, and Escape leaves', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const state = rig({ createRun: undefined, loadRun: () => Promise.reject(new TypeError('Failed to fetch')) });
    const { screen, launches, plays } = state;
    const opening = screen.open('sky', 'petek');
    expect(document.activeElement).toBe(screen.el);
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await opening;
    expect(screen.state).toBe('failed');
    expect(plays).toEqual([]);
    expect(byTestId(screen.el, 'retry')).not.toBeNull();
    expect(error).toHaveBeenCalledWith('[screen] chunk failed', 'game', expect.any(TypeError));
    screen.el.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    expect(state.exits).toBe(1);
  });

  it('opens a game: loading with a determinate bar, then playing once the game is ready', async () => {
    const { screen, launches, runs, plays } = rig();
    const opening = screen.open('sky', 'petek');
    expect(screen.state).toBe('loading');
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await opening;
    expect(plays).toEqual(['sky']);
    expect(runs).toHaveLength(1);
    expect(runs[0]!.options.source).toBe('petek');
    expect(screen.el.querySelector('.game-frame')!.classList.contains('portrait')).toBe(true);

    runs[0]!.options.cb.onLoading(0.456);
    const bar = screen.el.querySelector('[role="progressbar"]')!;
    expect(bar.getAttribute('aria-valuenow')).toBe('46');
    expect(screen.el.querySelector('.gl-label')!.textContent).toBe('Loading · 2 / 4 MB');

    runs[0]!.options.cb.onReady();
    expect(screen.state).toBe('playing');
    expect(byTestId(screen.el, 'game-loading')).toBeNull();
    expect((byTestId(screen.el, 'back') as HTMLElement).hidden).toBe(false);
  });

  it('a second open while the first still launches shows only the second game', async () => {
    const { screen, launches, runs } = rig();
    const first = screen.open('sky', 'petek');
    await settle();
    const second = screen.open('tower', 'petek');
    await settle();
    launches.get('tower')!.resolve(launchOf('tower'));
    await second;
    launches.get('sky')!.resolve(launchOf('sky'));
    await first;
    expect(runs.map((run) => run.options.launch.slug)).toEqual(['tower']);
    expect(screen.slugPlaying).toBe('tower');
    expect(screen.el.querySelectorAll('[data-testid="game-loading"]')).toHaveLength(1);
    expect(screen.el.querySelector('.gl-title')!.textContent).toBe('Title tower');
  });

  it('closing during the launch leaves the screen idle and starts nothing', async () => {
    const { screen, launches, runs, plays } = rig();
    const opening = screen.open('sky', 'petek');
    await settle();
    await screen.close();
    launches.get('sky')!.resolve(launchOf('sky'));
    await opening;
    expect(runs).toHaveLength(0);
    expect(plays).toEqual([]);
    expect(screen.state).toBe('idle');
    expect(byTestId(screen.el, 'game-loading')).toBeNull();
  });

  it('a landscape game on an upright phone waits for the turn, then starts', async () => {
    viewport(390, 844);
    const { screen, launches, runs } = rig();
    const opening = screen.open('kart', 'petek');
    await settle();
    launches.get('kart')!.resolve(launchOf('kart', 'landscape'));
    await settle();
    expect(screen.state).toBe('rotate');
    expect(byTestId(screen.el, 'game-rotate')).not.toBeNull();
    expect((byTestId(screen.el, 'back') as HTMLElement).hidden).toBe(true);
    expect(runs).toHaveLength(0);

    viewport(844, 390);
    window.dispatchEvent(new Event('resize'));
    await opening;
    expect(byTestId(screen.el, 'game-rotate')).toBeNull();
    expect(screen.state).toBe('loading');
    expect(runs).toHaveLength(1);
    expect(screen.el.querySelector('.game-frame')!.classList.contains('fill')).toBe(true);
  });

  it('back during the landscape prompt goes home and the pending open does nothing more', async () => {
    viewport(390, 844);
    const r = rig();
    const { screen, launches, runs, plays } = r;
    const opening = screen.open('kart', 'petek');
    await settle();
    launches.get('kart')!.resolve(launchOf('kart', 'landscape'));
    await settle();
    (byTestId(screen.el, 'rotate-back') as HTMLElement).click();
    expect(r.exits).toBe(1);
    await screen.close(); // what the shell does when the route goes home
    await opening;
    viewport(844, 390);
    window.dispatchEvent(new Event('resize'));
    await settle();
    expect(runs).toHaveLength(0);
    expect(plays).toEqual([]);
    expect(screen.state).toBe('idle');
  });

  it.each<[string, Error, string, boolean]>([
    ['not playable', new GameNotPlayable('sky'), 'Coming soon', false],
    ['not found', new GameNotFound('sky'), 'Game not found', false],
    ['anything else', new ApiError('UPSTREAM', 'bad gateway', 502), 'This game did not start', true],
  ])('a launch that fails as %s shows its panel', async (_name, error, title, retry) => {
    const r = rig();
    const { screen, launches } = r;
    const opening = screen.open('sky', 'discover');
    await settle();
    launches.get('sky')!.reject(error);
    await opening;
    expect(screen.state).toBe('failed');
    expect(screen.el.querySelector('.gl-fail-title')!.textContent).toBe(title);
    expect(screen.el.querySelector('[role="progressbar"]')).toBeNull();
    expect(byTestId(screen.el, 'retry') !== null).toBe(retry);
    const home = byTestId(screen.el, 'game-home') as HTMLElement;
    expect(home.classList.contains('primary')).toBe(!retry);
    home.click();
    expect(r.exits).toBe(1);
  });

  it('retry after a boot timeout opens the same game again with the same source', async () => {
    const { screen, launches, runs } = rig();
    const opening = screen.open('sky', 'discover');
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await opening;
    runs[0]!.options.cb.onFailed('boot-timeout');
    expect(runs[0]!.closed).toBe(true);
    expect(screen.state).toBe('failed');
    (byTestId(screen.el, 'retry') as HTMLElement).click();
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await settle();
    expect(runs).toHaveLength(2);
    expect(runs[1]!.options.source).toBe('discover');
  });

  it('drops a result overlay whose data arrives after the game was left', async () => {
    const { screen, launches, runs, wallet } = rig();
    const opening = screen.open('sky', 'petek');
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await opening;
    runs[0]!.options.cb.onScore(result);
    await screen.close();
    wallet.resolve({ coins: 5 });
    await settle();
    expect(screen.el.querySelector('.rs-overlay')).toBeNull();
  });

  it('shows the result over the running game, and an old run cannot show one', async () => {
    const { screen, launches, runs, wallet } = rig();
    const first = screen.open('sky', 'petek');
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await first;
    const old = runs[0]!.options.cb;
    const second = screen.open('sky', 'resume');
    await settle();
    launches.get('sky')!.resolve(launchOf('sky'));
    await second;
    wallet.resolve({ coins: 5 });
    old.onScore(result);
    old.onReady();
    await settle();
    expect(screen.el.querySelector('.rs-overlay')).toBeNull();
    expect(screen.state).toBe('loading');

    runs[1]!.options.cb.onScore({ ...result, score: 99 });
    await settle();
    const overlays = screen.el.querySelectorAll('.rs-overlay');
    expect(overlays).toHaveLength(1);
    expect(overlays[0]!.textContent).toBe('99');
    expect(runs[1]!.closed).toBe(false);
  });
});
