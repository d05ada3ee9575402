// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DisposableStore } from '../../src/base/lifecycle';
import { confirmSheet, openSheet, showToast } from '../../src/ui/sheet';

function press(key: string) {
  document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
}

const byTestId = (id: string) => document.querySelector<HTMLElement>(`[data-testid="${id}"]`);

afterEach(() => {
  document.body.innerHTML = '';
  vi.useRealTimers();
});

describe('openSheet', () => {
  it('closes only the topmost sheet on Escape', () => {
    const onLower = vi.fn();
    const onUpper = vi.fn();
    openSheet({ title: 'Lower', testid: 'lower', onClose: onLower });
    openSheet({ title: 'Upper', testid: 'upper', onClose: onUpper });
    press('Escape');
    expect(byTestId('upper')).toBeNull();
    expect(byTestId('lower')).not.toBeNull();
    expect(onLower).not.toHaveBeenCalled();
    press('Escape');
    expect(byTestId('lower')).toBeNull();
    expect([onLower.mock.calls.length, onUpper.mock.calls.length]).toEqual([1, 1]);
    press('Escape');
    expect(onLower).toHaveBeenCalledOnce();
  });

  it('lets Escape reach the lower sheet once the upper one was closed by its button', () => {
    openSheet({ testid: 'lower' });
    const upper = openSheet({ testid: 'upper' });
    byTestId('upper-close')!.click();
    upper.close();
    press('Escape');
    expect(byTestId('lower')).toBeNull();
  });

  it('builds the dialog into #app and returns focus on close', () => {
    const app = Object.assign(document.createElement('main'), { id: 'app' });
    const opener = document.createElement('button');
    document.body.append(opener, app);
    opener.focus();
    const sheet = openSheet({ title: 'Report', testid: 'report', wide: true });
    const panel = sheet.el.querySelector('[role="dialog"]')!;
    expect(sheet.el.parentElement).toBe(app);
    expect(panel.className).toBe('qx-sheet sheet wide');
    expect(panel.getAttribute('aria-modal')).toBe('true');
    expect(panel.getAttribute('aria-labelledby')).toBe(panel.querySelector('h2')!.id);
    expect(byTestId('report-close')!.getAttribute('aria-label')).toBe('Close');
    expect(document.activeElement).toBe(panel);
    sheet.el.querySelector<HTMLElement>('.sheet-back')!.click();
    expect(app.children).toHaveLength(0);
    expect(document.activeElement).toBe(opener);
  });

  it('closes with its owner and then no longer hears keys', () => {
    const owner = new DisposableStore();
    const onClose = vi.fn();
    openSheet({ testid: 'owned', owner, onClose });
    owner.dispose();
    expect(byTestId('owned')).toBeNull();
    expect(onClose).toHaveBeenCalledOnce();
    press('Escape');
    expect(onClose).toHaveBeenCalledOnce();
  });

  it('leaves its owner once closed by the player', () => {
    const owner = new DisposableStore();
    openSheet({ testid: 'owned', owner }).close();
    expect(owner.size).toBe(0);
  });
});

describe('confirmSheet', () => {
  it.each([
    ['confirm', 'ask-yes', true],
    ['cancel', 'ask-no', false],
    ['close button', 'ask-close', false],
  ])('%s resolves %s', async (_, testid, expected) => {
    const answer = confirmSheet({ text: 'Delete?', testid: 'ask', ok: 'Delete' });
    byTestId(testid)!.click();
    expect(await answer).toBe(expected);
    expect(byTestId('ask')).toBeNull();
  });

  it.each([
    ['backdrop', () => document.querySelector<HTMLElement>('.sheet-back')!.click()],
    ['Escape', () => press('Escape')],
  ])('closing by %s resolves false', async (_, dismiss) => {
    const answer = confirmSheet({ text: 'Leave?', testid: 'ask', ok: 'Leave' });
    dismiss();
    expect(await answer).toBe(false);
  });

  it('labels and marks its buttons', async () => {
    const answer = confirmSheet({ title: 'Block', text: 'Sure?', testid: 'ask', ok: 'Block', cancel: 'Keep', danger: true });
    expect(byTestId('ask-yes')!.className).toBe('qx-btn danger-btn');
    expect(byTestId('ask-no')!.textContent).toBe('Keep');
    expect(document.querySelector('.sheet-text')!.textContent).toBe('Sure?');
    byTestId('ask-yes')!.click();
    expect(await answer).toBe(true);
    const plain = confirmSheet({ text: 'Sure?', testid: 'ask', ok: 'Yes' });
    expect(byTestId('ask-yes')!.className).toBe('qx-btn primary');
    expect(byTestId('ask-no')!.textContent).toBe('Cancel');
    byTestId('ask-no')!.click();
    await plain;
  });
});

describe('showToast', () => {
  it('does nothing without a toast host', () => {
    showToast('Saved');
    expect(document.querySelector('.qx-toast')).toBeNull();
  });

  it('shows the text in the host for its duration', () => {
    vi.useFakeTimers();
    const host = Object.assign(document.createElement('div'), { className: 'toasts' });
    document.body.append(host);
    showToast('Link copied', 1000);
    expect(host.querySelector('.qx-toast[role="status"]')?.textContent).toBe('Link copied');
    vi.advanceTimersByTime(1000);
    expect(host.children).toHaveLength(0);
  });
});
