// The welcome dialog of a first start: a gift of coins and the choice of a hero. It never traps
// the player: without a hero list Claim works without a hero, and "Later", the close button,
// the backdrop and Escape put it off until the next start.
import { isApiError } from '../../api/errors';
import type { HeroView, RewardState } from '../../contract';
import { t } from '../../i18n';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { formatNumber } from '../../ui/format';
import { heroGrid } from '../../ui/avatar';
import { liveText } from '../../ui/labels';
import { openSheet, showToast } from '../../ui/sheet';
import { setMe } from '../../ui/state';
import { liveSheetTitle } from './title';
import type { RewardContext } from './claim';
import { firstOpenCoins } from './rules';

async function heroList(ctx: RewardContext): Promise<HeroView[]> {
  try {
    return await ctx.api.heroes();
  } catch {
    return [];
  }
}

export function showFirstOpen(ctx: RewardContext, state: RewardState): Promise<void> {
  return new Promise((resolve) => {
    const sheet = openSheet({ title: t('reward.welcome'), testid: 'reward-first', onClose: () => resolve() });
    sheet.el.classList.add('rw-dialog');
    liveSheetTitle(sheet, 'reward.welcome');
    let chosen: string | null = null;
    // Until the list is known a hero may still be required; once it is empty none can be.
    let heroesOffered = true;
    const claim = elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'first-claim', disabled: true });
    liveText(claim, 'reward.claim');
    const later = liveText(elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'first-later', onclick: () => sheet.close() }), 'common.later');
    const pickArea = elem('div', { class: 'rw-pick', 'aria-busy': 'true' });
    const enable = () => {
      claim.disabled = heroesOffered && chosen === null;
    };

    claim.addEventListener('click', async () => {
      claim.disabled = true;
      try {
        // The cached player record follows, so headers drawn later show the new hero.
        if (chosen !== null) setMe(await ctx.api.pickHero(chosen));
        await ctx.api.claimFirstOpen();
      } catch (error) {
        if (isApiError(error, 'ALREADY_CLAIMED')) {
          sheet.close();
          return;
        }
        showToast(t('common.error'));
        enable();
        return;
      }
      await ctx.refreshWallet();
      sheet.close();
      ctx.toast.achievement(t('reward.welcome'), t('reward.claimed'));
    });

    sheet.body.append(
      elem(
        'div',
        { class: 'rw-welcome' },
        elem('img', { class: 'mascot', src: art.mascotCheer, alt: '', draggable: 'false' }),
        liveText(elem('p'), 'reward.welcomeText'),
        elem(
          'p',
          { class: 'rw-gift', 'data-testid': 'first-gift' },
          elem('img', { src: art.coin, alt: '', draggable: 'false' }),
          liveText(elem('b'), 'reward.coins', { n: formatNumber(firstOpenCoins(state)) }),
        ),
      ),
      pickArea,
      elem('div', { class: 'sheet-actions' }, later, claim),
    );

    void heroList(ctx).then((heroes) => {
      pickArea.removeAttribute('aria-busy');
      heroesOffered = heroes.length > 0;
      if (heroesOffered) {
        pickArea.append(
          liveText(elem('h3', { class: 'rw-pick-title' }), 'hero.pickTitle'),
          heroGrid(heroes, null, (id) => {
            chosen = id;
            enable();
          }),
        );
      }
      enable();
    });
  });
}
