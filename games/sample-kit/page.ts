// The page around the canvas: the on-screen hint, the sound and vibration toggles, a live region
// for screen readers, and the end-of-round panel with "play again".
import { h, icon } from './dom';
import type { KitTexts } from './texts';

const SOUND_ICON = 'M4 9v6h4l5 4V5L8 9H4zm12.5 3a4.5 4.5 0 0 0-2.5-4v8a4.5 4.5 0 0 0 2.5-4z';
const HAPTICS_ICON = 'M8 3h8a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2zm0 3v12h8V6H8zM2 8h2v8H2V8zm18 0h2v8h-2V8z';

const FONT = 'system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';
const TEXT = '#ffffff';
const PANEL = 'rgba(16, 22, 40, 0.92)';
const ACCENT = '#ffd23f';

export interface PageParts {
  canvas: HTMLCanvasElement;
  hint: HTMLElement;
  live: HTMLElement;
  toggles: HTMLElement;
  sound: HTMLButtonElement;
  haptics: HTMLButtonElement;
  panel: HTMLElement;
  heading: HTMLElement;
  panelScore: HTMLElement;
  panelBest: HTMLElement;
  again: HTMLButtonElement;
}

function toggle(path: string): HTMLButtonElement {
  const button = h(
    'button',
    { type: 'button', 'aria-pressed': 'true' },
    {
      width: '44px',
      height: '44px',
      display: 'grid',
      placeItems: 'center',
      border: '0',
      borderRadius: '50%',
      background: 'rgba(16, 22, 40, 0.55)',
      color: TEXT,
      cursor: 'pointer',
    },
    icon(path, true),
  );
  return button;
}

export function setToggle(button: HTMLButtonElement, on: boolean): void {
  button.setAttribute('aria-pressed', String(on));
  button.style.opacity = on ? '1' : '0.6';
  button.querySelector<SVGElement>('.slash')!.style.display = on ? 'none' : '';
}

export function buildPage(title: string, background: string): PageParts {
  const root = document.documentElement;
  Object.assign(root.style, { height: '100%', background });
  Object.assign(document.body.style, {
    margin: '0',
    height: '100%',
    overflow: 'hidden',
    background,
    fontFamily: FONT,
    color: TEXT,
    userSelect: 'none',
    webkitUserSelect: 'none',
    touchAction: 'none',
  });
  document.title = title;

  const canvas = h(
    'canvas',
    // Busy until the art is in and the first round starts.
    { tabindex: '0', role: 'application', 'aria-label': title, 'aria-describedby': 'fx-hint', 'aria-busy': 'true' },
    { position: 'fixed', display: 'block', touchAction: 'none', outline: 'none' },
  );
  // A clear ring for keyboard focus only, drawn inside the edge so the window does not clip it.
  canvas.addEventListener('focus', () => {
    if (canvas.matches(':focus-visible')) Object.assign(canvas.style, { outline: `3px solid ${ACCENT}`, outlineOffset: '-3px' });
  });
  canvas.addEventListener('blur', () => (canvas.style.outline = 'none'));

  const hint = h(
    'p',
    { id: 'fx-hint' },
    {
      position: 'fixed',
      transform: 'translate(-50%, -50%)',
      boxSizing: 'border-box',
      width: 'max-content',
      margin: '0',
      padding: '6px 14px',
      borderRadius: '16px',
      background: PANEL,
      fontSize: '14px',
      lineHeight: '1.35',
      textAlign: 'center',
      pointerEvents: 'none',
    },
  );
  const live = h(
    'p',
    { 'aria-live': 'polite' },
    { position: 'fixed', width: '1px', height: '1px', overflow: 'hidden', clipPath: 'inset(50%)', margin: '0' },
  );
  const sound = toggle(SOUND_ICON);
  const haptics = toggle(HAPTICS_ICON);
  const toggles = h('div', {}, { position: 'fixed', right: '10px', top: '10px', display: 'flex', gap: '8px' }, sound, haptics);

  const heading = h('h1', { id: 'fx-over' }, { margin: '0 0 8px', fontSize: '22px', fontWeight: '700' });
  const panelScore = h('p', {}, { margin: '0', fontSize: '44px', fontWeight: '800', color: ACCENT });
  const panelBest = h('p', {}, { margin: '4px 0 20px', fontSize: '16px' });
  const again = h(
    'button',
    { type: 'button' },
    {
      font: `700 18px ${FONT}`,
      padding: '12px 28px',
      minWidth: '160px',
      border: '0',
      borderRadius: '999px',
      background: ACCENT,
      color: '#1b1b2f',
      cursor: 'pointer',
    },
  );
  const panel = h(
    'section',
    { role: 'dialog', 'aria-labelledby': 'fx-over' },
    {
      position: 'fixed',
      left: '50%',
      top: '50%',
      transform: 'translate(-50%, -50%)',
      padding: '24px 32px',
      borderRadius: '20px',
      background: PANEL,
      textAlign: 'center',
      minWidth: '220px',
      boxShadow: '0 12px 40px rgba(0, 0, 0, 0.45)',
    },
    heading,
    panelScore,
    panelBest,
    again,
  );
  panel.hidden = true;
  document.body.append(canvas, hint, toggles, panel, live);
  return { canvas, hint, live, toggles, sound, haptics, panel, heading, panelScore, panelBest, again };
}

/** Puts the page's texts in a language; the score panel's lines are written when it shows. */
export function labelPage(page: PageParts, language: string, texts: KitTexts, hint: string): void {
  document.documentElement.lang = language;
  page.hint.textContent = hint;
  for (const [button, label] of [
    [page.sound, texts.sound],
    [page.haptics, texts.vibration],
  ] as const) {
    button.setAttribute('aria-label', label);
    button.title = label;
  }
  page.heading.textContent = texts.gameOver;
  page.again.textContent = texts.playAgain;
}
