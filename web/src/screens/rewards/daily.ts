// The daily dialog: the chest card, the 30-day grid toggle and "Later". It closes after a claim
// attempt, whatever its outcome.
import { t } from '../../i18n';
import { elem } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { openSheet } from '../../ui/sheet';
import type { RewardState } from '../../contract';
import { chestCard, ladderToggle } from './chest';
import { claimDaily, type RewardContext } from './claim';
import { liveSheetTitle } from './title';
import { grantLabel } from './rules';

export function showDaily(ctx: RewardContext, state: RewardState): Promise<void> {
  return new Promise((resolve) => {
    const sheet = openSheet({ title: t('reward.dailyTitle'), testid: 'reward-daily', onClose: () => resolve() });
    sheet.el.classList.add('rw-dialog');
    liveSheetTitle(sheet, 'reward.dailyTitle');
    const card = chestCard(state, {
      claimTestid: 'daily-claim',
      onClaim: (button) => {
        button.disabled = true;
        void claimDaily(ctx).then(({ ok, granted }) => {
          if (ok) ctx.toast.achievement(t('reward.dailyTitle'), granted.map(grantLabel).join(', '));
          sheet.close();
        });
      },
    });
    card.el.append(ladderToggle(state, card.el));
    const later = liveText(elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'daily-later', onclick: () => sheet.close() }), 'common.later');
    sheet.body.append(card.el, elem('div', { class: 'sheet-actions' }, later));
  });
}
