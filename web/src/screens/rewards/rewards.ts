// The rewards module, a chunk of its own: the start-up dialogs, the chest card and the reward labels other screens reuse.
export { chestCard, ladderGrid, ladderToggle } from './chest';
export { claimDaily } from './claim';
export { showDaily } from './daily';
export { grantIcon, grantLabel } from './rules';
export { runStartupRewards } from './startup';
export { showFirstOpen } from './welcome';
