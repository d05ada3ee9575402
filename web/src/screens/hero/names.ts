// Display names of heroes: the translated name of a built-in hero, else its id.
import { t } from '../../i18n';
import { heroArt } from '../../ui/art';

export function heroName(heroId: string): string {
  return Object.hasOwn(heroArt, heroId) ? t(`hero.name.${heroId}`) : heroId;
}
