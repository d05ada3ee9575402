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
  hint: {
    en: 'Tap a group of 2 or more matching bubbles. Arrow keys and Space work too.',
    tr: 'Aynı renkten en az 2 baloncuklu bir gruba dokun. Ok tuşları ve Boşluk da işe yarar.',
    de: 'Tippe auf eine Gruppe aus 2 oder mehr gleichen Blasen. Pfeiltasten und Leertaste gehen auch.',
    fr: "Touche un groupe d'au moins 2 bulles identiques. Les flèches et Espace marchent aussi.",
    es: 'Toca un grupo de 2 o más burbujas iguales. También puedes usar las flechas y Espacio.',
    'pt-BR': 'Toque em um grupo de 2 ou mais bolhas iguais. As setas e o Espaço também funcionam.',
    ru: 'Коснись группы из 2 и более одинаковых пузырей. Стрелки и пробел тоже работают.',
    ja: '同じ色の泡が2つ以上つながったグループをタップしよう。矢印キーとスペースキーでも遊べます。',
    ko: '같은 색 방울이 2개 이상 모인 그룹을 탭해요. 화살표 키와 스페이스 키도 돼요.',
    'zh-Hans': '点按由 2 个或更多相同泡泡组成的一组。也可以用方向键和空格键。',
  },
  hintY: 128,
  world: WORLD,
  background: '#240046',
  art: ART,
  newRound: bubbleRound,
});
