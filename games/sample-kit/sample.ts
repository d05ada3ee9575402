// Runs one sample game: connects to the host, loads the art with progress, then plays rounds on a
// fixed-step loop that freezes while the host pauses it. At the end of a round the score goes to
// the board and the player's record to the save.
import type { FyxSession, GameEventHandlers, Layout } from '../sdk/src/types';
import { loadArt, type Art } from './art';
import { buildPage, labelPage, setToggle, type PageParts } from './page';
import { addRound, EMPTY_PROGRESS, parseProgress, SAVE_SLOT, type Progress } from './records';
import { connect } from './session';
import { Sound, type Tone } from './sound';
import { Stage, type Painter, type View, type World } from './stage';
import { gameLanguage, kitTexts, roundEndLine, type KitTexts, type Localized } from './texts';

export interface Feedback {
  sound(tone: Tone): void;
  /** A hit the player should feel: a light vibration where the device has one. */
  impact(): void;
}

export interface RoundEnv<N extends string> {
  art: Art<N>;
  reducedMotion: boolean;
  feedback: Feedback;
}

export interface Round {
  readonly score: number;
  readonly over: boolean;
  update(dt: number): void;
  /** Draws in world units. */
  draw(ctx: CanvasRenderingContext2D, painter: Painter): void;
  /** The one action: a tap at a world point, or the action key (no point). */
  press(at: { x: number; y: number } | null): void;
  /** Any other key; answers whether the round used it. */
  key?(key: string): boolean;
}

export interface SampleGame<N extends string> {
  id: string;
  title: string;
  hint: Localized;
  /** Height in the world where the hint sits, clear of the play. */
  hintY: number;
  world: World;
  background: string;
  art: readonly N[];
  newRound(env: RoundEnv<N>): Round;
}

const STEP = 1 / 120;
/** A long frame (a busy tab) is played as at most this much time, never as one big jump. */
const MAX_FRAME = 0.1;
/** The last moment of a round stays in view briefly before the panel covers it. */
const PANEL_DELAY_MS = 700;
const ACTION_KEYS = new Set([' ', 'Enter']);

export async function runSample<N extends string>(game: SampleGame<N>): Promise<void> {
  const page = buildPage(game.title, game.background);
  let texts: KitTexts = kitTexts.en;
  let outcome: Outcome | null = null;
  const speak = (tag: string | undefined) => {
    const language = gameLanguage(tag);
    texts = kitTexts[language];
    labelPage(page, language, texts, game.hint[language]);
    if (outcome && !page.panel.hidden) writePanel(page, texts, outcome);
  };
  // Until the host answers, the browser's language.
  speak(navigator.language);
  const stage = new Stage(page.canvas, game.world);
  const fit = () => {
    stage.resize();
    placeHint(page.hint, stage.view, game);
  };
  const sound = new Sound();
  let round: Round | null = null;
  let paused = false;
  let frame = 0;
  let last: number | null = null;
  let carry = 0;

  const draw = () => {
    const ctx = stage.begin(game.background);
    if (round) {
      round.draw(ctx, stage);
      drawScore(ctx, game.world, stage.view.top, round.score);
    }
    if (paused) veil(ctx, game.world, texts.paused);
  };
  const tick = (now: number) => {
    frame = 0;
    if (!round || paused) return;
    carry += Math.min(MAX_FRAME, last === null ? 0 : (now - last) / 1000);
    last = now;
    for (; carry >= STEP; carry -= STEP) round.update(STEP);
    draw();
    afterFrame();
    frame = requestAnimationFrame(tick);
  };
  const run = () => {
    if (frame === 0 && !paused) {
      last = null;
      frame = requestAnimationFrame(tick);
    }
  };
  const freeze = () => {
    paused = true;
    cancelAnimationFrame(frame);
    frame = 0;
    sound.suspend();
    draw();
  };
  const thaw = () => {
    paused = false;
    sound.resume();
    run();
  };

  const handlers: GameEventHandlers = {
    pause: freeze,
    resume: thaw,
    suspend: () => session?.save.flush().catch(() => {}),
    dispose: freeze,
    audio: ({ muted, volume }) => Object.assign(sound, { muted, volume }),
    locale: (code) => {
      speak(code);
      if (paused) draw();
    },
    layout: (layout: Layout) => {
      stage.setTopInset(Math.max(layout.safe.top, layout.chrome.top));
      fit();
    },
  };
  let session: FyxSession | null = null;
  session = await connect(game.id, handlers);
  const live = session;
  if (live.context.locale) speak(live.context.locale);
  const { reducedMotion } = live.context.prefs;
  Object.assign(sound, live.context.audio);

  const settings = bindSettings(live, page, sound);
  live.loading(0, 'art');
  const art = await loadArt(game.art, (done) => live.loading(done * 0.9, 'art'));
  let progress = await live.save.load(SAVE_SLOT).then(
    (record) => parseProgress(record?.data),
    () => EMPTY_PROGRESS,
  );
  live.loading(1);

  let shownScore = -1;
  let ended = false;
  const feedback: Feedback = {
    sound: (tone) => sound.play(tone),
    impact: () => settings.haptics && live.context.prefs.haptics && live.haptics('light'),
  };
  const startRound = () => {
    round = game.newRound({ art, reducedMotion, feedback });
    ended = false;
    shownScore = -1;
    page.panel.hidden = true;
    page.hint.hidden = false;
    page.live.textContent = '';
    live.gameplayStart();
    run();
  };
  const afterFrame = () => {
    if (!round) return;
    if (round.score !== shownScore) {
      shownScore = round.score;
      if (shownScore > 0) page.live.textContent = texts.score(shownScore);
    }
    if (round.over && !ended) {
      ended = true;
      void endRound(round.score);
    }
  };
  const endRound = async (score: number) => {
    live.gameplayStop();
    sound.play('end');
    const before = progress.best;
    progress = addRound(progress, score);
    record(live, game.title, progress, score);
    await new Promise((resolve) => setTimeout(resolve, PANEL_DELAY_MS));
    outcome = { score, best: progress.best, newBest: score > before && score > 0 };
    writePanel(page, texts, outcome);
    page.panel.hidden = false;
    page.live.textContent = roundEndLine(texts, score, page.panelBest.textContent ?? '');
    page.again.focus();
  };

  const act = (at: { x: number; y: number } | null) => {
    if (!round || paused || round.over) return;
    sound.unlock();
    page.hint.hidden = true;
    round.press(at);
    if (round.over) afterFrame();
  };
  // A tap anywhere counts, also beside the playing field on wide windows.
  document.addEventListener('pointerdown', (event) => {
    if (event.target instanceof Element && event.target.closest('button, [role="dialog"]')) return;
    event.preventDefault();
    page.canvas.focus({ preventScroll: true });
    act(stage.toWorld(event.clientX, event.clientY));
  });
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement || event.repeat) return;
    if (ACTION_KEYS.has(event.key) && round?.over && !page.panel.hidden) playAgain();
    else if (ACTION_KEYS.has(event.key)) act(null);
    else if (!round || paused || round.over || !round.key?.(event.key)) return;
    event.preventDefault();
  });
  const playAgain = () => {
    startRound();
    page.canvas.focus({ preventScroll: true });
  };
  page.again.addEventListener('click', playAgain);
  window.addEventListener('resize', () => {
    fit();
    draw();
  });
  // Moving to a screen of another pixel ratio fires no resize; re-rasterise for it.
  const watchPixelRatio = () =>
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      'change',
      () => {
        fit();
        draw();
        watchPixelRatio();
      },
      { once: true },
    );
  watchPixelRatio();

  fit();
  page.canvas.removeAttribute('aria-busy');
  live.ready();
  startRound();
}

function placeHint(hint: HTMLElement, view: View, game: SampleGame<string>): void {
  Object.assign(hint.style, {
    left: `${view.x + (game.world.width * view.scale) / 2}px`,
    top: `${view.y + game.hintY * view.scale}px`,
    maxWidth: `${game.world.width * view.scale - 24}px`,
  });
}

function bindSettings(session: FyxSession, page: PageParts, sound: Sound) {
  const settings = { sound: session.storage.get('sound') !== 'off', haptics: session.storage.get('haptics') !== 'off' };
  const show = () => {
    sound.enabled = settings.sound;
    setToggle(page.sound, settings.sound);
    setToggle(page.haptics, settings.haptics);
  };
  const flip = (key: 'sound' | 'haptics') => () => {
    settings[key] = !settings[key];
    session.storage.set(key, settings[key] ? 'on' : 'off');
    show();
    if (key === 'sound') sound.unlock();
  };
  page.sound.addEventListener('click', flip('sound'));
  page.haptics.addEventListener('click', flip('haptics'));
  show();
  return settings;
}

/** Sends the score to the board and the record to the save; a failure costs only this round's record. */
function record(session: FyxSession, title: string, progress: Progress, score: number): void {
  session.leaderboards.submit('best', score).catch((error: unknown) => session.log('warn', `score not sent: ${String(error)}`));
  session.save
    .write(SAVE_SLOT, JSON.stringify(progress), { meta: { title: `${title}: best ${progress.best}` } })
    .catch((error: unknown) => session.log('warn', `progress not saved: ${String(error)}`));
}

interface Outcome {
  score: number;
  best: number;
  newBest: boolean;
}

function writePanel(page: PageParts, texts: KitTexts, { score, best, newBest }: Outcome): void {
  page.panelScore.textContent = String(score);
  page.panelBest.textContent = newBest ? texts.newBest : texts.best(best);
}

function drawScore(ctx: CanvasRenderingContext2D, world: World, top: number, score: number): void {
  ctx.font = '800 48px system-ui, sans-serif';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'top';
  ctx.lineJoin = 'round';
  ctx.lineWidth = 6;
  ctx.strokeStyle = 'rgba(16, 22, 40, 0.75)';
  ctx.strokeText(String(score), world.width / 2, top + 24);
  ctx.fillStyle = '#ffffff';
  ctx.fillText(String(score), world.width / 2, top + 24);
}

function veil(ctx: CanvasRenderingContext2D, world: World, text: string): void {
  ctx.fillStyle = 'rgba(10, 14, 28, 0.55)';
  ctx.fillRect(0, 0, world.width, world.height);
  ctx.fillStyle = '#ffffff';
  ctx.font = '700 32px system-ui, sans-serif';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, world.width / 2, world.height / 2);
}
