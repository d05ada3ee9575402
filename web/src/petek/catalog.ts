// The built-in sample games: demo data for the simulated backend and the design fixtures.
import type { GameCard, Genre, Orientation } from '../contract';
import blockTower from '../../assets/gen/sample-block-tower.webp';
import bubblePop from '../../assets/gen/sample-bubble-pop.webp';
import gemSwap from '../../assets/gen/sample-gem-swap.webp';
import goalKick from '../../assets/gen/sample-goal-kick.webp';
import hexHopper from '../../assets/gen/sample-hex-hopper.webp';
import pirateCove from '../../assets/gen/sample-pirate-cove.webp';
import skyDashShot from '../../assets/gen/sample-sky-dash-shot.webp';
import skyDash from '../../assets/gen/sample-sky-dash.webp';
import snakeLoop from '../../assets/gen/sample-snake-loop.webp';
import starBlasterKey from '../../assets/gen/sample-star-blaster-key.webp';
import starBlaster from '../../assets/gen/sample-star-blaster.webp';
import turboKart from '../../assets/gen/sample-turbo-kart.webp';
import wordBee from '../../assets/gen/sample-word-bee.webp';

export interface SampleGame {
  readonly card: GameCard;
  readonly orientation: Orientation;
  /** Name of the local game pack; set on the sample games that can actually be played offline. */
  readonly pack?: string;
  readonly coverUrl: string;
  /** 100 for the most popular, down to 50. */
  readonly popularity: number;
}

interface SampleEntry {
  slug: string;
  title: string;
  icon: string;
  category: Genre;
  orientation?: Orientation;
  pack?: string;
  cover?: string;
}

const entries: SampleEntry[] = [
  { slug: 'sky-dash', title: 'Sky Dash', icon: skyDash, category: 'runner', pack: 'sky-dash', cover: skyDashShot },
  { slug: 'bubble-pop', title: 'Bubble Pop', icon: bubblePop, category: 'puzzle', pack: 'bubble-pop' },
  { slug: 'gem-swap', title: 'Gem Swap', icon: gemSwap, category: 'puzzle' },
  {
    slug: 'star-blaster',
    title: 'Star Blaster',
    icon: starBlaster,
    category: 'shooter',
    orientation: 'landscape',
    cover: starBlasterKey,
  },
  { slug: 'turbo-kart', title: 'Turbo Kart', icon: turboKart, category: 'racing', orientation: 'landscape' },
  { slug: 'hex-hopper', title: 'Hex Hopper', icon: hexHopper, category: 'platformer' },
  { slug: 'block-tower', title: 'Block Tower', icon: blockTower, category: 'casual', pack: 'block-tower' },
  { slug: 'word-bee', title: 'Word Bee', icon: wordBee, category: 'word' },
  { slug: 'goal-kick', title: 'Goal Kick', icon: goalKick, category: 'sports', orientation: 'any' },
  { slug: 'pirate-cove', title: 'Pirate Cove', icon: pirateCove, category: 'adventure' },
  { slug: 'snake-loop', title: 'Snake Loop', icon: snakeLoop, category: 'arcade' },
];

/** Eleven sample games, most popular first. */
export const sampleCatalog: readonly SampleGame[] = entries.map(
  ({ slug, title, icon, category, orientation = 'portrait', pack, cover }, i) => ({
    card: { slug, title, iconUrl: icon, category, kind: 'studio', verified: true },
    orientation,
    ...(pack === undefined ? {} : { pack }),
    coverUrl: cover ?? icon,
    popularity: 100 - 5 * i,
  }),
);
