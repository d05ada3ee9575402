// The sample games' own texts in the client's ten languages. The host tells the game its language
// at start and on every change; a pack opened on its own follows the browser. Informal address
// throughout, as in the client.

export const gameLanguages = ['en', 'tr', 'de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans'] as const;

export type GameLanguage = (typeof gameLanguages)[number];

/** Text per language; English is the fallback. */
export type Localized = Readonly<Record<GameLanguage, string>>;

export interface KitTexts {
  gameOver: string;
  playAgain: string;
  newBest: string;
  best(score: number): string;
  score(score: number): string;
  /** Ends a sentence before the next in a spoken line. */
  stop: string;
  paused: string;
  sound: string;
  vibration: string;
}

// French puts a narrow no-break space before "!" and ":".
const NNBSP = '\u202f';

export const kitTexts: Readonly<Record<GameLanguage, KitTexts>> = {
  en: {
    gameOver: 'Game over',
    playAgain: 'Play again',
    newBest: 'New best!',
    best: (n) => `Best ${n}`,
    score: (n) => `Score ${n}`,
    stop: '. ',
    paused: 'Paused',
    sound: 'Sound',
    vibration: 'Vibration',
  },
  tr: {
    gameOver: 'Oyun bitti',
    playAgain: 'Tekrar oyna',
    newBest: 'Yeni rekor!',
    best: (n) => `En iyi: ${n}`,
    score: (n) => `Puan: ${n}`,
    stop: '. ',
    paused: 'Duraklatıldı',
    sound: 'Ses',
    vibration: 'Titreşim',
  },
  de: {
    gameOver: 'Spiel vorbei',
    playAgain: 'Nochmal spielen',
    newBest: 'Neuer Rekord!',
    best: (n) => `Rekord: ${n}`,
    score: (n) => `Punkte: ${n}`,
    stop: '. ',
    paused: 'Pausiert',
    sound: 'Ton',
    vibration: 'Vibration',
  },
  fr: {
    gameOver: 'Partie terminée',
    playAgain: 'Rejouer',
    newBest: `Nouveau record${NNBSP}!`,
    best: (n) => `Record${NNBSP}: ${n}`,
    score: (n) => `Score${NNBSP}: ${n}`,
    stop: '. ',
    paused: 'En pause',
    sound: 'Son',
    vibration: 'Vibration',
  },
  es: {
    gameOver: 'Fin de la partida',
    playAgain: 'Jugar otra vez',
    newBest: '¡Nuevo récord!',
    best: (n) => `Récord: ${n}`,
    score: (n) => `Puntos: ${n}`,
    stop: '. ',
    paused: 'En pausa',
    sound: 'Sonido',
    vibration: 'Vibración',
  },
  'pt-BR': {
    gameOver: 'Fim de jogo',
    playAgain: 'Jogar de novo',
    newBest: 'Novo recorde!',
    best: (n) => `Recorde: ${n}`,
    score: (n) => `Pontos: ${n}`,
    stop: '. ',
    paused: 'Pausado',
    sound: 'Som',
    vibration: 'Vibração',
  },
  ru: {
    gameOver: 'Игра окончена',
    playAgain: 'Играть ещё',
    newBest: 'Новый рекорд!',
    best: (n) => `Рекорд: ${n}`,
    score: (n) => `Очки: ${n}`,
    stop: '. ',
    paused: 'Пауза',
    sound: 'Звук',
    vibration: 'Вибрация',
  },
  ja: {
    gameOver: 'ゲームオーバー',
    playAgain: 'もう一度遊ぶ',
    newBest: '自己ベスト更新！',
    best: (n) => `ベスト ${n}`,
    score: (n) => `スコア ${n}`,
    stop: '。',
    paused: '一時停止中',
    sound: 'サウンド',
    vibration: 'バイブレーション',
  },
  ko: {
    gameOver: '게임 오버',
    playAgain: '다시 하기',
    newBest: '최고 기록 경신!',
    best: (n) => `최고 기록 ${n}`,
    score: (n) => `점수 ${n}`,
    stop: '. ',
    paused: '일시정지',
    sound: '소리',
    vibration: '진동',
  },
  'zh-Hans': {
    gameOver: '游戏结束',
    playAgain: '再玩一次',
    newBest: '新纪录！',
    best: (n) => `最佳：${n}`,
    score: (n) => `得分：${n}`,
    stop: '。',
    paused: '已暂停',
    sound: '声音',
    vibration: '振动',
  },
};

/**
 * The game language for a locale tag: an exact match ignoring case, else by base language, with
 * Chinese and Portuguese going to the one script or region shipped; English otherwise.
 */
export function gameLanguage(tag: string | undefined): GameLanguage {
  const wanted = (tag ?? '').trim().toLowerCase();
  const exact = gameLanguages.find((language) => language.toLowerCase() === wanted);
  if (exact) return exact;
  const base = wanted.split(/[-_]/, 1)[0];
  if (base === 'zh') return 'zh-Hans';
  if (base === 'pt') return 'pt-BR';
  return gameLanguages.find((language) => language === base) ?? 'en';
}

/** What a screen reader hears when a round ends. */
export function roundEndLine(texts: KitTexts, score: number, bestLine: string): string {
  return [texts.gameOver, texts.score(score), bestLine].join(texts.stop);
}
