// The page-level steps of start-up: version stamp, icon font, late main stylesheet.
import { settings } from '../base/settings';

export const appVersion = { version: '2.0.0', build: 10 } as const;

export function stampVersion(root: HTMLElement = document.documentElement): void {
  root.setAttribute('data-version', `${appVersion.version}+${appVersion.build}`);
}

// The icon font ships with the client; a web-font service URL, when configured, is added on
// top so the full icon set is available online. Its failure is harmless.
export function addIconFont(doc: Document = document, url: string = settings.iconFontUrl): void {
  if (!url) return;
  const link = doc.createElement('link');
  link.rel = 'stylesheet';
  link.href = url;
  doc.head.append(link);
}

// Resolves once the main stylesheet is in force; never rejects.
export function lateStylesheet(doc: Document = document): Promise<void> {
  const late = doc.querySelector<HTMLLinkElement>('link[data-late]');
  if (!late) return Promise.resolve();
  return new Promise((resolve) => {
    const link = doc.createElement('link');
    link.rel = 'stylesheet';
    link.href = late.href;
    link.crossOrigin = '';
    link.media = 'print';
    const done = () => {
      link.media = 'all';
      late.remove();
      resolve();
    };
    link.addEventListener('load', done, { once: true });
    link.addEventListener('error', done, { once: true });
    doc.head.append(link);
  });
}
