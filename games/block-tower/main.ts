// Block Tower: tap, click or press Space to drop the sliding block onto the tower.
import { runSample, type Round, type RoundEnv } from '../sample-kit/sample';
import { TowerScene } from './draw';
import { height, newRound, step, WORLD } from './logic';

const ART = ['gloss', 'backdrop', 'ground'] as const;

function towerRound({ art, reducedMotion, feedback }: RoundEnv<(typeof ART)[number]>): Round {
  let state = newRound();
  const scene = new TowerScene(art, reducedMotion);
  let drop = false;
  return {
    get score() {
      return height(state);
    },
    get over() {
      return state.over;
    },
    update(dt) {
      const result = step(state, { drop }, dt);
      drop = false;
      state = result.state;
      for (const event of result.events) {
        feedback.sound(event === 'perfect' ? 'point' : event === 'miss' ? 'hit' : 'tap');
        feedback.impact();
      }
      scene.update(state, dt);
    },
    draw: (ctx, painter) => scene.draw(ctx, painter, state),
    press: () => {
      drop = true;
    },
  };
}

void runSample({
  id: 'block-tower',
  title: 'Block Tower',
  hint: 'Tap, click or press Space to drop the block',
  hintY: 612,
  world: WORLD,
  background: '#0b1d51',
  art: ART,
  newRound: towerRound,
});
