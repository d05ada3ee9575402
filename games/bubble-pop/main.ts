// Bubble Pop: tap a group of two or more touching bubbles of one colour; arrows and Space work too.
import { runSample, type Round, type RoundEnv } from '../sample-kit/sample';
import { newSeed } from '../sample-kit/rng';
import { cellAt, WORLD } from './board';
import { BubbleScene } from './draw';
import { moveCursor, newRound, pop, type Cell } from './logic';

const ART = ['bubble-0', 'bubble-1', 'bubble-2', 'bubble-3', 'backdrop'] as const;
const MOVES: Record<string, [number, number]> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, 1],
  ArrowDown: [0, -1],
};

function bubbleRound({ art, reducedMotion, feedback }: RoundEnv<(typeof ART)[number]>): Round {
  let state = newRound(newSeed());
  const scene = new BubbleScene(art, reducedMotion);
  let keyboard = false;

  const popAt = (cell: Cell) => {
    const next = pop(state, cell);
    if (next === state) return;
    scene.popped(state, next, cell);
    state = next;
    feedback.sound('point');
    feedback.impact();
  };
  return {
    get score() {
      return state.score;
    },
    get over() {
      return state.over;
    },
    update: (dt) => scene.update(state, dt),
    draw: (ctx, painter) => scene.draw(ctx, painter, state, keyboard),
    press(at) {
      keyboard = at === null;
      popAt(at ? cellAt(at.x, at.y) : state.cursor);
    },
    key(key) {
      const move = MOVES[key];
      if (!move) return false;
      keyboard = true;
      state = moveCursor(state, ...move);
      return true;
    },
  };
}

void runSample({
  id: 'bubble-pop',
  title: 'Bubble Pop',
  hint: 'Tap a group of 2 or more matching bubbles. Arrow keys and Space work too.',
  hintY: 128,
  world: WORLD,
  background: '#240046',
  art: ART,
  newRound: bubbleRound,
});
