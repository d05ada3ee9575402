export type ShareOutcome = 'shared' | 'copied' | 'failed';

/** The share sheet when the browser has one, else the clipboard; never raises. */
export async function shareLink(url: string, title: string): Promise<ShareOutcome> {
  try {
    const nav = globalThis.navigator;
    if (typeof nav.share === 'function') {
      await nav.share({ url, title });
      return 'shared';
    }
    await nav.clipboard.writeText(url);
    return 'copied';
  } catch {
    // includes the player dismissing the share sheet
    return 'failed';
  }
}
