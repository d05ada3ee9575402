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
  hint: {
    en: 'Tap, click or press Space to drop the block',
    tr: 'Bloğu bırakmak için dokun, tıkla ya da Boşluk tuşuna bas',
    de: 'Zum Fallenlassen des Blocks tippen, klicken oder die Leertaste drücken',
    fr: 'Touche, clique ou appuie sur Espace pour lâcher le bloc',
    es: 'Toca, haz clic o pulsa Espacio para soltar el bloque',
    'pt-BR': 'Toque, clique ou aperte Espaço para soltar o bloco',
    ru: 'Коснись, щёлкни или нажми пробел, чтобы сбросить блок',
    ja: 'タップ、クリック、またはスペースキーでブロックを落とそう',
    ko: '탭하거나 클릭하거나 스페이스 키를 눌러 블록을 떨어뜨려요',
    'zh-Hans': '点按、点击或按空格键放下方块',
  },
  hintY: 612,
  world: WORLD,
  background: '#0b1d51',
  art: ART,
  newRound: towerRound,
});
