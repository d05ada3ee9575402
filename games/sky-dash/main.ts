// Sky Dash: tap, click or press Space to flap through the gaps.
import { runSample, type Round, type RoundEnv } from '../sample-kit/sample';
import { newSeed } from '../sample-kit/rng';
import { drawSky } from './draw';
import { newRound, step, WORLD } from './logic';

const ART = ['flyer', 'column', 'cap', 'cloud', 'hills'] as const;

function skyRound({ art, reducedMotion, feedback }: RoundEnv<(typeof ART)[number]>): Round {
  let state = newRound(newSeed());
  let flap = false;
  return {
    get score() {
      return state.score;
    },
    get over() {
      return state.phase === 'over';
    },
    update(dt) {
      const result = step(state, { flap }, dt);
      flap = false;
      state = result.state;
      for (const event of result.events) {
        if (event === 'flap') feedback.sound('tap');
        if (event === 'score') feedback.sound('point');
        if (event === 'hit') {
          feedback.sound('hit');
          feedback.impact();
        }
      }
    },
    draw: (ctx, painter) => drawSky(ctx, painter, state, art, reducedMotion),
    press: () => {
      flap = true;
    },
  };
}

void runSample({
  id: 'sky-dash',
  title: 'Sky Dash',
  hint: 'Tap, click or press Space to flap',
  hintY: 612,
  world: WORLD,
  background: '#1d3557',
  art: ART,
  newRound: skyRound,
});
