import { describe, expect, test } from 'vitest';
import { addRound, EMPTY_PROGRESS, parseProgress } from './records';

describe('progress records', () => {
  test.each([
    ['a full record', '{"best":12,"rounds":3,"total":20}', { best: 12, rounds: 3, total: 20 }],
    ['missing fields', '{"best":5}', { best: 5, rounds: 0, total: 0 }],
    ['bad numbers', '{"best":-4,"rounds":"7","total":1e999}', EMPTY_PROGRESS],
    ['fractions', '{"best":2.9,"rounds":1,"total":2.9}', { best: 2, rounds: 1, total: 2 }],
    ['not JSON', 'best=3', EMPTY_PROGRESS],
    ['JSON null', 'null', EMPTY_PROGRESS],
    ['bytes instead of text', new Uint8Array([1, 2]), EMPTY_PROGRESS],
    ['no save', null, EMPTY_PROGRESS],
  ])('%s', (_name, data, progress) => {
    expect(parseProgress(data)).toEqual(progress);
  });

  test('a round raises the best only when beaten and adds to the totals', () => {
    const once = addRound(EMPTY_PROGRESS, 7);
    expect(once).toEqual({ best: 7, rounds: 1, total: 7 });
    expect(addRound(once, 3)).toEqual({ best: 7, rounds: 2, total: 10 });
    expect(parseProgress(JSON.stringify(addRound(once, 9)))).toEqual({ best: 9, rounds: 2, total: 16 });
  });
});
