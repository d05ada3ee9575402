// The art of one tile: a game's icon with its title pill, or the mystery "?" over a blurred
// preview of what it would reveal. Painters ask the image cache each time they run, so a
// repaint picks up pictures that arrived since.
import { drawCover } from '../ui/cover';

export const DISPLAY_FONT = '"Lilita One", "Arial Rounded MT Bold", system-ui, sans-serif';

type Ctx = CanvasRenderingContext2D;

function titlePill(ctx: Ctx, title: string, w: number, h: number): void {
  const usable = 0.84 * w;
  let size = 23;
  ctx.font = `400 ${size}px ${DISPLAY_FONT}`;
  while (ctx.measureText(title).width > usable - 22 && size > 11) {
    size--;
    ctx.font = `400 ${size}px ${DISPLAY_FONT}`;
  }
  const pillW = Math.min(usable, ctx.measureText(title).width + 22);
  const pillH = 31;
  const cy = h - 0.29 * h;
  ctx.beginPath();
  ctx.roundRect((w - pillW) / 2, cy - pillH / 2, pillW, pillH, pillH / 2);
  ctx.fillStyle = 'rgba(12,17,29,.86)';
  ctx.fill();
  ctx.strokeStyle = '#2a3550';
  ctx.lineWidth = 3;
  ctx.stroke();
  ctx.fillStyle = '#fff';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(title, w / 2, cy + 1);
}

export function paintGame(ctx: Ctx, w: number, h: number, title: string, icon: HTMLImageElement | null): void {
  ctx.fillStyle = '#1c2437';
  ctx.fillRect(0, 0, w, h);
  if (icon) drawCover(ctx, icon, w, h);
  if (title) titlePill(ctx, title, w, h);
}

/** A tiny cover-scaled copy drawn back large: a heavily blurred preview. */
function blurredPreview(ctx: Ctx, image: HTMLImageElement, w: number, h: number): void {
  const small = document.createElement('canvas');
  small.width = 14;
  small.height = Math.round((h / w) * 14);
  const sctx = small.getContext('2d');
  if (!sctx) return;
  drawCover(sctx, image, small.width, small.height);
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(small, 0, 0, w, h);
}

export function paintMystery(ctx: Ctx, w: number, h: number, preview: HTMLImageElement | null): void {
  ctx.fillStyle = '#242e44';
  ctx.fillRect(0, 0, w, h);
  if (preview) blurredPreview(ctx, preview, w, h);
  ctx.globalAlpha = 0.4;
  ctx.globalCompositeOperation = 'saturation';
  ctx.fillStyle = '#808080';
  ctx.fillRect(0, 0, w, h);
  ctx.globalAlpha = 1;
  ctx.globalCompositeOperation = 'source-over';
  ctx.fillStyle = 'rgba(12,17,29,.45)';
  ctx.fillRect(0, 0, w, h);
  ctx.font = `400 ${Math.round(0.4 * h)}px ${DISPLAY_FONT}`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillStyle = 'rgba(255,255,255,.92)';
  ctx.shadowColor = 'rgba(253,175,23,.85)';
  ctx.shadowBlur = 22;
  ctx.fillText('?', w / 2, 115);
}
