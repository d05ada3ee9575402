// Draws Bubble Pop: bubbles glide to their new places after a pop, popped ones burst, and the
// points of each pop rise from where it happened. With reduced motion everything just appears.
import type { Art } from '../sample-kit/art';
import type { Painter } from '../sample-kit/stage';
import { cellCentre, CELL, WORLD } from './board';
import { groupAt, type BubbleState, type Cell } from './logic';

export type BubbleArt = Art<'bubble-0' | 'bubble-1' | 'bubble-2' | 'bubble-3' | 'backdrop'>;

const GLIDE = 14;
const BURST_S = 0.3;
const LABEL_S = 0.9;

interface Burst {
  x: number;
  y: number;
  colour: number;
  age: number;
}

interface Label {
  x: number;
  y: number;
  text: string;
  age: number;
}

export class BubbleScene {
  private shown = new Map<number, { x: number; y: number }>();
  private bursts: Burst[] = [];
  private labels: Label[] = [];

  constructor(
    private readonly art: BubbleArt,
    private readonly still: boolean,
  ) {}

  /** Starts the burst of the bubbles that just left the grid, and the points label. */
  popped(before: BubbleState, after: BubbleState, at: Cell): void {
    const left = new Set(after.grid.flat().map((bubble) => bubble.id));
    for (const column of before.grid) {
      for (const bubble of column) {
        const place = this.shown.get(bubble.id);
        if (left.has(bubble.id) || !place) continue;
        this.shown.delete(bubble.id);
        if (!this.still) this.bursts.push({ ...place, colour: bubble.colour, age: 0 });
      }
    }
    this.labels.push({ ...cellCentre(at), text: `+${after.score - before.score}`, age: 0 });
  }

  update(state: BubbleState, dt: number): void {
    const blend = this.still ? 1 : 1 - Math.exp(-GLIDE * dt);
    state.grid.forEach((column, col) =>
      column.forEach((bubble, row) => {
        const target = cellCentre({ col, row });
        const place = this.shown.get(bubble.id);
        if (!place) this.shown.set(bubble.id, { ...target });
        else {
          place.x += (target.x - place.x) * blend;
          place.y += (target.y - place.y) * blend;
        }
      }),
    );
    for (const burst of this.bursts) burst.age += dt;
    for (const label of this.labels) label.age += dt;
    this.bursts = this.bursts.filter((burst) => burst.age < BURST_S);
    this.labels = this.labels.filter((label) => label.age < LABEL_S);
  }

  draw(ctx: CanvasRenderingContext2D, painter: Painter, state: BubbleState, showCursor: boolean): void {
    painter.layer('backdrop', (layer) => layer.drawImage(this.art.backdrop, 0, 0, WORLD.width, WORLD.height));
    const marked = new Set(showCursor ? groupAt(state.grid, state.cursor).map(({ col, row }) => `${col},${row}`) : []);
    const size = CELL - 2;
    state.grid.forEach((column, col) =>
      column.forEach((bubble, row) => {
        const place = this.shown.get(bubble.id) ?? cellCentre({ col, row });
        // The group under the keyboard cursor swells a little, so the player sees what would pop.
        const grow = marked.has(`${col},${row}`) && marked.size > 1 ? 4 : 0;
        painter.sprite(this.bubble(bubble.colour), place.x - (size + grow) / 2, place.y - (size + grow) / 2, size + grow, size + grow);
      }),
    );
    if (showCursor && state.grid.length > 0) {
      const { x, y } = cellCentre(state.cursor);
      ctx.lineWidth = 3;
      ctx.strokeStyle = '#ffffff';
      ctx.beginPath();
      ctx.arc(x, y, CELL / 2 + 1, 0, Math.PI * 2);
      ctx.stroke();
    }
    for (const burst of this.bursts) {
      const k = burst.age / BURST_S;
      const s = size * (1 + k * 0.6);
      ctx.globalAlpha = 1 - k;
      painter.sprite(this.bubble(burst.colour), burst.x - s / 2, burst.y - s / 2, s, s);
    }
    ctx.globalAlpha = 1;
    ctx.font = '800 22px system-ui, sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    for (const label of this.labels) {
      const rise = this.still ? 0 : label.age * 40;
      ctx.globalAlpha = 1 - label.age / LABEL_S;
      ctx.fillStyle = '#ffffff';
      ctx.fillText(label.text, label.x, label.y - rise);
    }
    ctx.globalAlpha = 1;
  }

  private bubble(colour: number): HTMLImageElement {
    return this.art[`bubble-${colour}` as keyof BubbleArt];
  }
}
