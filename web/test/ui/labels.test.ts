// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage, t } from '../../src/i18n';
import { liveLine, releaseLabels } from '../../src/ui/labels';

afterEach(() => setLanguage('en'));

describe('liveLine', () => {
  it('says what it was last told, in the language of the moment, until released', async () => {
    const line = document.createElement('p');
    const say = liveLine(line);
    expect(line.textContent).toBe('');
    say(() => t('clip.uploading'));
    say(() => `${t('clip.sent')} - ${t('clip.review')}`);
    await setLanguage('de');
    const german = `${t('clip.sent')} - ${t('clip.review')}`;
    expect(line.textContent).toBe(german);
    releaseLabels(line);
    await setLanguage('fr');
    expect(line.textContent).toBe(german);
  });
});
