// The result route: the last result of this page's life, or an empty state when there is none.
import type { PlatformApi } from '../api/http';
import type { GameCard } from '../contract';
import type { Screen, ScreenContext } from '../router/registry';
import { elem, icon } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';
import { emptyState, loadingIndicator } from '../ui/status';
import { lastResult } from './last-result';
import { renderResult } from './result-view';
import { shareResult } from './share';

type ResultApi = Pick<PlatformApi, 'games' | 'wallet'>;

async function cardOf(ctx: ScreenContext, slug: string): Promise<GameCard | null> {
  const pool = (ctx.petek as { pool?: GameCard[] } | null)?.pool ?? [];
  const known = pool.find((card) => card.slug === slug);
  if (known) return known;
  const games = await (ctx.api as ResultApi).games().catch(() => [] as GameCard[]);
  return games.find((card) => card.slug === slug) ?? null;
}

export function resultScreen(ctx: ScreenContext): Screen {
  const el = elem('div', { class: 'tab-body rs-screen', 'data-testid': 'tab-result' });
  const alive = ctx.isAlive;
  const result = lastResult();
  if (!result) {
    el.append(
      emptyState('result.none', {
        action: elem('a', { class: 'qx-btn primary', href: '#/', 'data-testid': 'result-home' }, icon('arrow_back'), liveText(elem('span'), 'common.back')),
      }),
    );
  } else {
    el.append(loadingIndicator());
    void (async () => {
      const [card, coins] = await Promise.all([
        cardOf(ctx, result.slug),
        result.walletCoins ??
          (ctx.api as ResultApi).wallet().then(
            (wallet) => wallet.coins,
            () => null,
          ),
      ]);
      if (!alive()) return;
      const title = card?.title ?? result.slug;
      releaseLabels(el);
      el.replaceChildren(
        renderResult({
          result,
          title,
          iconUrl: card?.iconUrl ?? null,
          coins,
          onReplay: () => ctx.navigate({ name: 'play', slug: result.slug, source: 'resume' }),
          onShare: () => void shareResult(result, title),
        }),
      );
    })();
  }
  return { el };
}
