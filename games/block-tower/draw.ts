// Draws Block Tower: the view climbs with the tower, each level has its own colour, and the
// piece cut off a block tumbles away. With reduced motion the view jumps and cut pieces fade.
import type { Art } from '../sample-kit/art';
import type { Painter } from '../sample-kit/stage';
import { BLOCK_HEIGHT, WORLD, type Block, type TowerState } from './logic';

export type TowerArt = Art<'gloss' | 'backdrop' | 'ground'>;

/** Top of the ground, in world units, before the view climbs. */
const FLOOR = 580;
/** Levels kept in view below the sliding block. */
const VISIBLE_BELOW = 9;
const CLIMB = 6;
const GRAVITY = 1800;
const FADE_S = 0.6;

interface Piece extends Block {
  y: number;
  vy: number;
  spin: number;
  age: number;
  level: number;
}

const colourOf = (level: number) => `hsl(${(level * 23 + 190) % 360} 75% 60%)`;

export class TowerScene {
  /** How many levels the view has climbed (fractional while easing). */
  private climbed = 0;
  private pieces: Piece[] = [];
  private lastCut: TowerState['lastCut'] = null;

  constructor(
    private readonly art: TowerArt,
    private readonly still: boolean,
  ) {}

  private levelY(level: number): number {
    return FLOOR - (level + 1) * BLOCK_HEIGHT + this.climbed * BLOCK_HEIGHT;
  }

  update(state: TowerState, dt: number): void {
    const target = Math.max(0, state.blocks.length - VISIBLE_BELOW);
    this.climbed = this.still ? target : this.climbed + (target - this.climbed) * (1 - Math.exp(-CLIMB * dt));
    if (state.lastCut && state.lastCut !== this.lastCut) {
      const cut = state.lastCut;
      this.pieces.push({ ...cut, y: this.levelY(cut.level), vy: 0, spin: 0, age: 0 });
    }
    this.lastCut = state.lastCut;
    for (const piece of this.pieces) {
      piece.age += dt;
      if (this.still) continue;
      piece.vy += GRAVITY * dt;
      piece.y += piece.vy * dt;
      piece.spin += dt * (piece.x < WORLD.width / 2 ? -2 : 2);
    }
    this.pieces = this.pieces.filter((piece) => (this.still ? piece.age < FADE_S : piece.y < WORLD.height + 200));
  }

  draw(ctx: CanvasRenderingContext2D, painter: Painter, state: TowerState): void {
    painter.layer('backdrop', (layer) => layer.drawImage(this.art.backdrop, 0, 0, WORLD.width, WORLD.height));
    const groundY = FLOOR + this.climbed * BLOCK_HEIGHT;
    if (groundY < WORLD.height) painter.sprite(this.art.ground, 0, groundY, WORLD.width, 80);

    state.blocks.forEach((block, level) => {
      const y = this.levelY(level);
      if (y > -BLOCK_HEIGHT && y < WORLD.height) this.block(ctx, painter, block, y, level);
    });
    if (!state.over) this.block(ctx, painter, state.moving, this.levelY(state.blocks.length), state.blocks.length);

    for (const piece of this.pieces) {
      ctx.save();
      ctx.globalAlpha = this.still ? 1 - piece.age / FADE_S : 1;
      ctx.translate(piece.x + piece.width / 2, piece.y + BLOCK_HEIGHT / 2);
      ctx.rotate(piece.spin);
      this.block(ctx, painter, { x: -piece.width / 2, width: piece.width }, -BLOCK_HEIGHT / 2, piece.level);
      ctx.restore();
    }
  }

  private block(ctx: CanvasRenderingContext2D, painter: Painter, block: Block, y: number, level: number): void {
    ctx.fillStyle = colourOf(level);
    ctx.fillRect(block.x, y, block.width, BLOCK_HEIGHT);
    painter.sprite(this.art.gloss, block.x, y, block.width, BLOCK_HEIGHT, { w: 100 });
  }
}
