// Build settings of the web client (Vite env; see the README).
const env = import.meta.env;

export const settings = {
  /** Stylesheet URL of the icon-font service; empty uses only the shipped icons. */
  iconFontUrl: String(env.VITE_ICON_FONT_URL ?? ''),
} as const;
