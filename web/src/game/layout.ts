// The layout record a game is told about: its frame's size, the device's safe area and the part
// of the frame the client's own floating controls cover.

export interface Insets {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

export interface LayoutRecord {
  width: number;
  height: number;
  dpr: number;
  orientation: 'landscape' | 'portrait';
  formFactor: 'phone' | 'tablet' | 'desktop';
  safe: Insets;
  chrome: Insets;
}

type Rect = Pick<DOMRectReadOnly, 'top' | 'left' | 'right' | 'bottom'>;

const NO_INSETS: Insets = { top: 0, right: 0, bottom: 0, left: 0 };
const SIDES = ['top', 'right', 'bottom', 'left'] as const;

export function formFactorOf(innerWidth: number): LayoutRecord['formFactor'] {
  if (innerWidth < 600) return 'phone';
  if (innerWidth < 900) return 'tablet';
  return 'desktop';
}

/** The part of the frame under the back button: its overlap from the frame's top-left corner. */
export function chromeInsets(frame: Rect, button: Rect | null): Insets {
  if (!button) return { ...NO_INSETS };
  const overlaps = button.left < frame.right && button.right > frame.left && button.top < frame.bottom && button.bottom > frame.top;
  if (!overlaps) return { ...NO_INSETS };
  return {
    top: Math.round(Math.max(0, button.bottom - frame.top)),
    left: Math.round(Math.max(0, button.right - frame.left)),
    right: 0,
    bottom: 0,
  };
}

/** Reads the environment's safe-area insets through an invisible probe element. */
export function probeSafeArea(doc: Document = document): Insets {
  const probe = doc.createElement('div');
  const style = probe.style;
  style.position = 'fixed';
  style.visibility = 'hidden';
  style.pointerEvents = 'none';
  style.top = '0';
  style.left = '0';
  for (const side of SIDES) style.setProperty(`padding-${side}`, `env(safe-area-inset-${side}, 0px)`);
  doc.body.append(probe);
  try {
    const computed = doc.defaultView?.getComputedStyle(probe);
    const read = (side: (typeof SIDES)[number]) => {
      const value = parseFloat(computed?.getPropertyValue(`padding-${side}`) ?? '');
      return Number.isFinite(value) ? value : 0;
    };
    return { top: read('top'), right: read('right'), bottom: read('bottom'), left: read('left') };
  } finally {
    probe.remove();
  }
}

export function layoutRecord(frame: Element, backButton: Element | null = null, win: Window = window): LayoutRecord {
  const rect = frame.getBoundingClientRect();
  const width = Math.round(rect.width);
  const height = Math.round(rect.height);
  return {
    width,
    height,
    dpr: win.devicePixelRatio || 1,
    orientation: width >= height ? 'landscape' : 'portrait',
    formFactor: formFactorOf(win.innerWidth),
    safe: probeSafeArea(win.document),
    chrome: chromeInsets(rect, backButton?.getBoundingClientRect() ?? null),
  };
}
