// Draws a Sky Dash round: sky, drifting clouds, columns, the ground and the flyer.
import type { Art } from '../sample-kit/art';
import type { Painter } from '../sample-kit/stage';
import { COLUMN, FLYER, GROUND, WORLD, type SkyState } from './logic';

export type SkyArt = Art<'flyer' | 'column' | 'cap' | 'cloud' | 'hills'>;

const CLOUDS = [
  { x: 40, y: 90, size: 1, speed: 12 },
  { x: 230, y: 160, size: 0.7, speed: 8 },
  { x: 150, y: 390, size: 0.55, speed: 6 },
];

function backdrop(ctx: CanvasRenderingContext2D, art: SkyArt): void {
  const sky = ctx.createLinearGradient(0, 0, 0, GROUND);
  sky.addColorStop(0, '#4cc9f0');
  sky.addColorStop(1, '#bde8f5');
  ctx.fillStyle = sky;
  ctx.fillRect(0, 0, WORLD.width, GROUND);
  ctx.drawImage(art.hills, 0, GROUND - 120, WORLD.width, 120);
  ctx.fillStyle = '#d9b26f';
  ctx.fillRect(0, GROUND, WORLD.width, WORLD.height - GROUND);
  ctx.fillStyle = '#7bc950';
  ctx.fillRect(0, GROUND, WORLD.width, 12);
}

export function drawSky(ctx: CanvasRenderingContext2D, painter: Painter, state: SkyState, art: SkyArt, still: boolean): void {
  painter.layer('sky', (layer) => backdrop(layer, art));

  const t = still ? 0 : state.time;
  for (const cloud of CLOUDS) {
    const w = 120 * cloud.size;
    const span = WORLD.width + w;
    const x = ((((cloud.x - t * cloud.speed) % span) + span) % span) - w;
    painter.sprite(art.cloud, x, cloud.y, w, 60 * cloud.size);
  }

  for (const column of state.columns) {
    const lower = column.gapTop + COLUMN.gap;
    painter.sprite(art.column, column.x, 0, COLUMN.width, column.gapTop, { h: 100 });
    painter.sprite(art.column, column.x, lower, COLUMN.width, GROUND - lower, { h: 100 });
    painter.sprite(art.cap, column.x - 6, column.gapTop - 24, COLUMN.width + 12, 24);
    painter.sprite(art.cap, column.x - 6, lower, COLUMN.width + 12, 24);
  }

  ctx.fillStyle = '#5a9e3a';
  const moving = state.phase !== 'over' && !still;
  const offset = moving ? (state.time * COLUMN.speed) % 24 : 0;
  for (let x = -offset; x < WORLD.width; x += 24) ctx.fillRect(x, GROUND + 12, 12, 4);

  // Idle bobbing before the first flap, and a tilt that follows the speed.
  const bob = state.phase === 'ready' && !still ? Math.sin(state.time * 5) * 6 : 0;
  const tilt = state.phase === 'ready' ? 0 : Math.max(-0.5, Math.min(1.2, state.vy / 600));
  const size = FLYER.radius * 2.6;
  ctx.save();
  ctx.translate(FLYER.x, state.y + bob);
  ctx.rotate(tilt);
  painter.sprite(art.flyer, -size / 2, -size / 2, size, size);
  ctx.restore();
}
