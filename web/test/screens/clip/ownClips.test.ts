// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DisposableStore } from '../../../src/base/lifecycle';
import type { ClipView, Me } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import { CLIP_REFRESH_MS, MAX_REFRESH_ROUNDS, STUCK_AFTER_MS, awaitsProcessing, ownClips } from '../../../src/screens/clip/ownClips';
import { clearMe, setMeSource } from '../../../src/ui/state';
import { ManualClock } from '../../support/clock';

const START = 1_000_000_000;
const clipOf = (id: string, status: ClipView['status'], at = START, title?: string): ClipView => ({
  ...(examples.clipView as ClipView),
  id,
  status,
  at,
  title,
});

async function flush(): Promise<void> {
  for (let turn = 0; turn < 20; turn += 1) await Promise.resolve();
}

beforeEach(() => setMeSource({ me: async () => examples.me as Me }));
afterEach(() => clearMe());

describe('awaitsProcessing', () => {
  it.each([
    ['a clip being sent', [clipOf('a', 'uploading')], true],
    ['a clip being processed', [clipOf('a', 'public'), clipOf('b', 'processing')], true],
    ['settled clips only', [clipOf('a', 'in_review'), clipOf('b', 'rejected'), clipOf('c', 'removed')], false],
    ['a clip stuck sending past its ticket', [clipOf('a', 'uploading', START - STUCK_AFTER_MS)], false],
    ['no clips', [], false],
  ])('%s: %s', (_case, clips, expected) => {
    expect(awaitsProcessing(clips, START)).toBe(expected);
  });
});

describe('ownClips', () => {
  function setUp(answer: () => ClipView[]) {
    const clock = new ManualClock();
    clock.advance(START);
    const owner = new DisposableStore();
    const api = { userClips: vi.fn(async () => ({ items: answer(), next: null })) };
    const list = ownClips(api, owner, clock);
    return { clock, owner, api, list };
  }

  it('shows a row per clip with its state chip, and stays hidden while empty', async () => {
    let clips: ClipView[] = [];
    const { list } = setUp(() => clips);
    list.reload();
    await flush();
    expect(list.el.hidden).toBe(true);
    clips = [clipOf('a', 'public', START, 'Best run'), clipOf('b', 'removed')];
    list.reload();
    await flush();
    expect(list.el.hidden).toBe(false);
    const rows = [...list.el.querySelectorAll<HTMLElement>('[data-testid="clip-row"]')];
    expect(rows.map((row) => row.dataset.status)).toEqual(['public', 'removed']);
    expect(rows.map((row) => row.querySelector('[data-testid="clip-state"]')!.textContent)).toEqual(['Live', '']);
    expect(rows[0]!.querySelector('b')!.textContent).toBe('Best run');
    expect(rows[0]!.querySelector('a')!.getAttribute('href')).toBe('#/watch/a');
    expect(rows[1]!.querySelector('a')).toBeNull();
  });

  it('refreshes every few seconds while a clip is on its way, and stops once it settled', async () => {
    let status: ClipView['status'] = 'processing';
    const { clock, api, list } = setUp(() => [clipOf('a', status, clock.now())]);
    list.reload();
    await flush();
    clock.advance(CLIP_REFRESH_MS - 1);
    await flush();
    expect(api.userClips).toHaveBeenCalledTimes(1);
    clock.advance(1);
    await flush();
    expect(api.userClips).toHaveBeenCalledTimes(2);
    status = 'in_review';
    clock.advance(CLIP_REFRESH_MS);
    await flush();
    expect(api.userClips).toHaveBeenCalledTimes(3);
    expect(clock.pending).toBe(0);
  });

  it('gives up on a clip that never settles after a bounded number of rounds', async () => {
    const { clock, api, list } = setUp(() => [clipOf('a', 'uploading', clock.now())]);
    list.reload();
    for (let round = 0; round < MAX_REFRESH_ROUNDS + 5; round += 1) {
      await flush();
      clock.advance(CLIP_REFRESH_MS);
    }
    await flush();
    expect(api.userClips).toHaveBeenCalledTimes(MAX_REFRESH_ROUNDS + 1);
    expect(clock.pending).toBe(0);
  });

  it('leaves no refresh behind when its owner is released', async () => {
    const { clock, owner, api, list } = setUp(() => [clipOf('a', 'uploading', clock.now())]);
    list.reload();
    await flush();
    expect(clock.pending).toBe(1);
    owner.dispose();
    expect(clock.pending).toBe(0);
    clock.advance(CLIP_REFRESH_MS * 3);
    await flush();
    expect(api.userClips).toHaveBeenCalledTimes(1);
  });
});
