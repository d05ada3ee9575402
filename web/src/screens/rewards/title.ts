import type { Sheet } from '../../ui/sheet';
import { liveText } from '../../ui/labels';

/** A sheet's title follows the language like every other text of the dialog. */
export function liveSheetTitle(sheet: Sheet, key: string): void {
  const heading = sheet.el.querySelector('h2');
  if (heading) liveText(heading, key);
}
