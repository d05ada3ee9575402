// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage, supportedLanguages } from '../../src/i18n';
import { lastResult, resultOfSubmission, setLastResult, type PlayResult } from '../../src/game/last-result';
import { isPlatformHost, publicWebOrigin, renderResult } from '../../src/game/result';
import { resultScreen } from '../../src/game/result-route';
import { createScreen, type ShellContext } from '../../src/router/registry';

const base: PlayResult = { slug: 'sky-dash', score: 12450, best: true, rank: 4, rankScope: 'global', stars: 3, skor: 31, coins: null, at: 0 };

function view(result: Partial<PlayResult>, coins: number | null = null) {
  const onReplay = vi.fn();
  const onShare = vi.fn();
  const el = renderResult({ result: { ...base, ...result }, title: 'Sky Dash', iconUrl: null, coins, onReplay, onShare });
  const text = (id: string) => el.querySelector(`[data-testid="${id}"]`)?.textContent ?? null;
  return { el, text, onReplay, onShare };
}

afterEach(() => setLanguage('en'));

describe('the result view', () => {
  it.each<[string, Partial<PlayResult>, string[]]>([
    ['coins, skor and rank', { coins: { amount: 70, note: 'firstFinish' } }, ['result-coins', 'result-skor', 'result-rank']],
    ['no coins: skor and rank', {}, ['result-skor', 'result-rank']],
    ['neither coins nor rank: skor alone', { rank: null }, ['result-skor']],
  ])('tiles: %s', (_name, result, tiles) => {
    const { el } = view(result);
    const panel = el.querySelector('.rs-tiles')!;
    expect([...panel.children].map((tile) => tile.getAttribute('data-testid'))).toEqual(tiles);
    expect(panel.classList.contains(`cols-${tiles.length}`)).toBe(true);
  });

  it.each<[string, Partial<PlayResult>, string, string]>([
    ['first finish doubled', { coins: { amount: 70, note: 'firstFinish' } }, 'result-coins', '+70first finish ×2'],
    ['plain coins', { coins: { amount: 1500 } }, 'result-coins', '+1,500Coins'],
    ['global rank', { rank: 1234 }, 'result-rank', '#1,234rank'],
    ['friends rank', { rankScope: 'friends' }, 'result-rank', '#4friends'],
    ['skor', { skor: 31 }, 'result-skor', '+31FYX score'],
  ])('tile text: %s', (_name, result, id, text) => {
    expect(view(result).text(id)).toBe(text);
  });

  it.each<[string, Partial<PlayResult>, string]>([
    ['a best score', {}, 'New record!'],
    ['a best score of 0', { best: true, score: 0 }, ''],
    ['not a best', { best: false }, ''],
  ])('record line for %s', (_name, result, line) => {
    const { el } = view(result);
    const record = el.querySelector('.rs-record')!;
    expect(record.textContent).toBe(line);
  });

  it.each([1, 2, 3] as const)('%i of three stars lit', (stars) => {
    const { el } = view({ stars });
    const lit = [...el.querySelectorAll('.rs-star')].map((star) => !star.classList.contains('dim'));
    expect(lit).toEqual([1, 2, 3].map((n) => n <= stars));
  });

  it('groups digits the US-English way in every language', async () => {
    for (const language of supportedLanguages) {
      await setLanguage(language);
      const { text } = view({ coins: { amount: 2500 } }, 1234567);
      expect([language, text('result-score'), text('result-balance')]).toEqual([language, '12,450', '1,234,567']);
      expect(text('result-coins')?.startsWith('+2,500')).toBe(true);
    }
  });

  it('is always dark, names its game and wires its buttons', () => {
    const { el, onReplay, onShare } = view({}, null);
    expect(el.className).toBe('rs-root qx deep theme-dark');
    expect(el.dataset.slug).toBe('sky-dash');
    expect(el.querySelector('[data-testid="result-balance"]')).toBeNull();
    (el.querySelector('[data-testid="result-replay"]') as HTMLElement).click();
    (el.querySelector('[data-testid="result-share"]') as HTMLElement).click();
    expect([onReplay.mock.calls.length, onShare.mock.calls.length]).toEqual([1, 1]);
  });
});

describe('a submitted score as a result', () => {
  it.each<[string, { accepted: boolean; best: boolean; rank: number | null }, 1 | 2 | 3]>([
    ['a best', { accepted: true, best: true, rank: 1 }, 3],
    ['accepted', { accepted: true, best: false, rank: 7 }, 2],
    ['not accepted', { accepted: false, best: false, rank: null }, 1],
  ])('%s', (_name, answer, stars) => {
    const made = resultOfSubmission('sky', 500, answer, 12.6, 99);
    expect(made).toEqual({ slug: 'sky', score: 500, best: answer.best, rank: answer.rank, rankScope: 'global', stars, skor: 13, coins: null, at: 99 });
  });
});

describe('the public web origin of a shared link', () => {
  const platform = 'https://fyx.example';
  it.each([
    ['the platform itself', 'https://fyx.example/app/#/', 'https://fyx.example'],
    ['a subdomain', 'https://www.fyx.example/#/', 'https://www.fyx.example'],
    ['a deeper subdomain over http', 'http://beta.eu.fyx.example:8080/', 'http://beta.eu.fyx.example:8080'],
    ['a look-alike ending with the domain', 'https://evilfyx.example/', platform],
    ['the domain inside another host', 'https://fyx.example.attacker.test/', platform],
    ['localhost', 'http://localhost:5173/#/result', 'http://localhost:5173'],
    ['loopback', 'http://127.0.0.1:4000/', 'http://127.0.0.1:4000'],
    ['the desktop shell scheme', 'fyx-app://app/index.html', platform],
    ['a file', 'file:///tmp/index.html', platform],
    ['nonsense', 'not a url', platform],
  ])('%s', (_name, page, origin) => {
    expect(publicWebOrigin(page, platform)).toBe(origin);
  });

  it('compares hosts without case and never matches an empty domain', () => {
    expect(isPlatformHost('WWW.FYX.Example', 'fyx.example')).toBe(true);
    expect(isPlatformHost('example', '')).toBe(false);
  });
});

describe('the result route', () => {
  const context = (api: object): ShellContext =>
    ({ api, petek: { pool: [] }, navigate: vi.fn(), toast: { achievement: vi.fn() }, openGame: vi.fn(), refreshWallet: vi.fn() }) as unknown as ShellContext;
  const open = (ctx: ShellContext) => createScreen(resultScreen, ctx, { name: 'tab', id: 'result', rest: [] });

  it('shows the last result with the game from the catalogue and the wallet balance', async () => {
    setLastResult({ ...base, slug: 'tower' });
    const ctx = context({ games: async () => [{ slug: 'tower', title: 'Block Tower', iconUrl: null }], wallet: async () => ({ coins: 4200 }) });
    const screen = open(ctx);
    await vi.waitFor(() => expect(screen.el.querySelector('[data-testid="result"]')).not.toBeNull());
    expect(screen.el.querySelector('.rs-title')!.textContent).toBe('Block Tower');
    expect(screen.el.querySelector('[data-testid="result-balance"]')!.textContent).toBe('4,200');
    (screen.el.querySelector('[data-testid="result-replay"]') as HTMLElement).click();
    expect(ctx.navigate).toHaveBeenCalledWith({ name: 'play', slug: 'tower', source: 'resume' });
    screen.destroy();
    expect(lastResult()?.slug).toBe('tower');
  });

  it('draws nothing when destroyed before its data arrived', async () => {
    setLastResult(base);
    let answer!: (games: unknown[]) => void;
    const ctx = context({ games: () => new Promise((resolve) => (answer = resolve)), wallet: async () => ({ coins: 1 }) });
    const screen = open(ctx);
    screen.destroy();
    answer([]);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(screen.el.querySelector('[data-testid="result"]')).toBeNull();
  });
});
