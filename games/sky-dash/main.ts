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
  hint: {
    en: 'Tap, click or press Space to flap',
    tr: 'Kanat çırpmak için dokun, tıkla ya da Boşluk tuşuna bas',
    de: 'Zum Flattern tippen, klicken oder die Leertaste drücken',
    fr: 'Touche, clique ou appuie sur Espace pour battre des ailes',
    es: 'Toca, haz clic o pulsa Espacio para aletear',
    'pt-BR': 'Toque, clique ou aperte Espaço para bater as asas',
    ru: 'Коснись, щёлкни или нажми пробел, чтобы взмахнуть крыльями',
    ja: 'タップ、クリック、またはスペースキーで羽ばたこう',
    ko: '탭하거나 클릭하거나 스페이스 키를 눌러 날갯짓해요',
    'zh-Hans': '点按、点击或按空格键扇动翅膀',
  },
  hintY: 612,
  world: WORLD,
  background: '#1d3557',
  art: ART,
  newRound: skyRound,
});
