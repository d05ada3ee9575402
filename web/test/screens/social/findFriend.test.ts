// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../../src/api/errors';
import type { Profile } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import { t } from '../../../src/i18n';
import { findFriend, friendHandle } from '../../../src/screens/social/findFriend';
import { deferred } from '../../support/doubles';

const byTestId = <E extends HTMLElement = HTMLElement>(id: string) => document.querySelector<E>(`[data-testid="${id}"]`);
const profileOf = (handle: string): Profile => ({ ...(examples.profile as Profile), handle });

function submit(text: string): void {
  const input = byTestId<HTMLInputElement>('find-input')!;
  input.value = text;
  byTestId<HTMLButtonElement>('find-go')!.click();
}

async function settled(check: () => boolean): Promise<void> {
  for (let turn = 0; turn < 50 && !check(); turn += 1) await Promise.resolve();
}

afterEach(() => {
  byTestId('find-sheet-close')?.click();
  document.body.replaceChildren();
});

describe('friendHandle', () => {
  it.each([
    ['  @Ayse_K  ', 'ayse_k'],
    ['@@twice', '@twice'],
    ['plain', 'plain'],
    ['   ', ''],
    ['@', ''],
    ['mid@dle', 'mid@dle'],
  ])('%j looks up %j', (input, handle) => {
    expect(friendHandle(input)).toBe(handle);
  });
});

describe('findFriend', () => {
  it('looks up the cleaned handle and opens the profile the answer names', async () => {
    const api = { profile: vi.fn(async () => profileOf('ayse.k')) };
    const open = vi.fn();
    findFriend({ api, open });
    expect(byTestId('find-sheet')).not.toBeNull();
    submit('  @AYSE.K ');
    await settled(() => open.mock.calls.length > 0);
    expect(api.profile).toHaveBeenCalledWith('ayse.k');
    expect(open).toHaveBeenCalledWith('ayse.k');
    expect(byTestId('find-sheet')).toBeNull();
  });

  it('opens the handle from the answer, not the one typed', async () => {
    const open = vi.fn();
    findFriend({ api: { profile: async () => profileOf('deniz_2') }, open });
    submit('Deniz');
    await settled(() => open.mock.calls.length > 0);
    expect(open).toHaveBeenCalledWith('deniz_2');
  });

  it('asks for a name when nothing was typed, without a request', () => {
    const api = { profile: vi.fn() };
    findFriend({ api, open: vi.fn() });
    submit(' @ ');
    const hint = byTestId('find-hint')!;
    expect(hint.hidden).toBe(false);
    expect(hint.textContent).toBe(t('social.enterHandle'));
    expect(document.activeElement).toBe(byTestId('find-input'));
    expect(api.profile).not.toHaveBeenCalled();
  });

  it.each([
    ['an unknown player', new ApiError('NOT_FOUND', 'no such user', 404), 'social.notFound'],
    ['any other failure', new ApiError('NETWORK', 'offline', 0), 'common.error'],
  ])('tells about %s, keeps the sheet and lets the player try again', async (_case, error, key) => {
    const answer = deferred<Profile>();
    const open = vi.fn();
    findFriend({ api: { profile: () => answer.promise }, open });
    submit('nobody');
    const go = byTestId<HTMLButtonElement>('find-go')!;
    expect(go.disabled).toBe(true);
    answer.reject(error);
    await settled(() => !go.disabled);
    expect(go.disabled).toBe(false);
    expect(byTestId('find-hint')!.textContent).toBe(t(key));
    expect(byTestId('find-sheet')).not.toBeNull();
    expect(open).not.toHaveBeenCalled();
    byTestId('find-input')!.dispatchEvent(new Event('input'));
    expect(byTestId('find-hint')!.hidden).toBe(true);
  });

  it('submits with Enter', async () => {
    const api = { profile: vi.fn(async () => profileOf('kaan')) };
    findFriend({ api, open: vi.fn() });
    const input = byTestId<HTMLInputElement>('find-input')!;
    input.value = 'kaan';
    input.closest('form')!.requestSubmit();
    await settled(() => api.profile.mock.calls.length > 0);
    expect(api.profile).toHaveBeenCalledWith('kaan');
  });
});
