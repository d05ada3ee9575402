import { describe, expect, it } from 'vitest';
import { PlayBeats, type BeatsApi } from '../../src/game/beats';
import { deferred } from '../support/doubles';

type Call = ['beat', string, number] | ['end', string, number];

function recorder(fail: Partial<Record<'beat' | 'end', boolean>> = {}) {
  const calls: Call[] = [];
  const api: BeatsApi = {
    async playHeartbeat(id, seconds, visible) {
      expect(visible).toBe(true);
      calls.push(['beat', id, seconds]);
      if (fail.beat) throw new Error('offline');
    },
    async playEnd(id, seconds) {
      calls.push(['end', id, seconds]);
      if (fail.end) throw new Error('offline');
    },
  };
  return { api, calls };
}

describe('play-session heartbeats', () => {
  it.each<[string, number[], Call[]]>([
    ['37.5 s before the id: one beat of 37, the half second rounds up at the end', [37.5], [['beat', 'ps_1', 37], ['end', 'ps_1', 1]]],
    ['100 s before the id: chunks of at most 45', [100], [['beat', 'ps_1', 45], ['beat', 'ps_1', 45], ['beat', 'ps_1', 10], ['end', 'ps_1', 0]]],
    ['tenths add up exactly and carry over', [0.3, 0.3, 0.4, 9.9], [['beat', 'ps_1', 10], ['end', 'ps_1', 1]]],
    ['nothing or less than half a second', [0.2], [['end', 'ps_1', 0]]],
    ['zero and negative reports are ignored', [0, -5], [['end', 'ps_1', 0]]],
  ])('%s', async (_name, reports, expected) => {
    const { api, calls } = recorder();
    const beats = new PlayBeats(api);
    for (const seconds of reports) beats.add(seconds);
    beats.setPlayId('ps_1');
    await beats.end();
    expect(calls).toEqual(expected);
  });

  it('sends as seconds arrive once the id is known, and never two calls at once', async () => {
    const calls: string[] = [];
    const held = deferred<void>();
    let inFlight = 0;
    const api: BeatsApi = {
      async playHeartbeat(_id, seconds) {
        inFlight += 1;
        expect(inFlight).toBe(1);
        calls.push(`beat ${seconds}`);
        if (calls.length === 1) await held.promise;
        inFlight -= 1;
      },
      async playEnd(_id, seconds) {
        expect(inFlight).toBe(0);
        calls.push(`end ${seconds}`);
      },
    };
    const beats = new PlayBeats(api);
    beats.setPlayId('ps_2');
    beats.add(10);
    beats.add(12.4);
    const ended = beats.end();
    await Promise.resolve();
    expect(calls).toEqual(['beat 10']);
    held.resolve();
    await ended;
    expect(calls).toEqual(['beat 10', 'beat 12', 'end 0']);
  });

  it('ends once: a second end returns the same chain and adds nothing', async () => {
    const { api, calls } = recorder();
    const beats = new PlayBeats(api);
    beats.setPlayId('ps_3');
    beats.add(3);
    const first = beats.end();
    beats.add(50);
    expect(beats.end()).toBe(first);
    await first;
    expect(calls).toEqual([['beat', 'ps_3', 3], ['end', 'ps_3', 0]]);
  });

  it('swallows failed heartbeats and still ends, in order', async () => {
    const { api, calls } = recorder({ beat: true, end: true });
    const beats = new PlayBeats(api);
    beats.setPlayId('ps_4');
    beats.add(50);
    await expect(beats.end()).resolves.toBeUndefined();
    expect(calls).toEqual([['beat', 'ps_4', 45], ['beat', 'ps_4', 5], ['end', 'ps_4', 0]]);
  });

  it('a run closed before its id arrives still reports its seconds and ends the session once the id comes', async () => {
    const { api, calls } = recorder();
    const beats = new PlayBeats(api);
    beats.add(60.6);
    await beats.end();
    beats.add(5); // after the close: not counted
    expect(calls).toEqual([]);
    beats.setPlayId('ps_late');
    await beats.end();
    expect(calls).toEqual([['beat', 'ps_late', 45], ['beat', 'ps_late', 15], ['end', 'ps_late', 1]]);
    beats.setPlayId('ps_other');
    await beats.end();
    expect(calls).toHaveLength(3);
  });

  it('sends nothing at all when the start call never answers', async () => {
    const { api, calls } = recorder();
    const beats = new PlayBeats(api);
    beats.add(30);
    await beats.end();
    expect(calls).toEqual([]);
  });
});
