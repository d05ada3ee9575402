// Sharing a result: a link to the game on the platform's public site and a line of text.
import { settings } from '../base/settings';
import { t } from '../i18n';
import { shareLink } from '../ui/share';
import { showToast } from '../ui/sheet';
import type { PlayResult } from './last-result';
import { formatCount } from './result-view';

/** Whether `host` is the platform's domain or one of its subdomains (a look-alike suffix is not). */
export function isPlatformHost(host: string, domain: string): boolean {
  const h = host.toLowerCase();
  const d = domain.toLowerCase();
  return d !== '' && (h === d || h.endsWith(`.${d}`));
}

/** The page's own origin where it is the platform's public site (or a local one), else the platform's. */
export function publicWebOrigin(pageUrl: string, platformOrigin: string = settings.platformOrigin): string {
  try {
    const page = new URL(pageUrl);
    const domain = new URL(platformOrigin).hostname;
    const web = page.protocol === 'https:' || page.protocol === 'http:';
    const local = page.hostname === 'localhost' || page.hostname === '127.0.0.1';
    if (web && (local || isPlatformHost(page.hostname, domain))) return page.origin;
  } catch {
    // an unreadable address is not the platform's
  }
  return platformOrigin;
}

export async function shareResult(result: PlayResult, title: string): Promise<void> {
  const link = `${publicWebOrigin(location.href)}/games/${encodeURIComponent(result.slug)}`;
  const text = t('result.shareText', { score: formatCount(result.score), game: title });
  if ((await shareLink(link, text)) === 'copied') showToast(t('common.copied'));
}
