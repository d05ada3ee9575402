// Tile pictures by URL. A failed URL stays failed for the view's life; each successful load
// calls back once so the atlas can repaint with it.

type Slot = HTMLImageElement | 'pending' | 'failed';

export class ImageCache {
  private readonly images = new Map<string, Slot>();
  private disposed = false;

  constructor(private readonly onLoad: () => void) {}

  /** The picture when it has arrived; otherwise starts loading it once and returns null. */
  get(url: string | undefined | null): HTMLImageElement | null {
    if (!url) return null;
    const known = this.images.get(url);
    if (known instanceof HTMLImageElement) return known;
    if (known) return null;
    this.images.set(url, 'pending');
    const image = new Image();
    image.decoding = 'async';
    image.crossOrigin = 'anonymous';
    image.onload = () => {
      if (this.disposed) return;
      this.images.set(url, image);
      this.onLoad();
    };
    image.onerror = () => void this.images.set(url, 'failed');
    image.src = url;
    return null;
  }

  dispose(): void {
    this.disposed = true;
  }
}
