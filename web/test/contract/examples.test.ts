import { expect, test } from 'vitest';
import { records, type RecordName } from '../../src/contract';
import { examples } from '../../src/contract/examples';

test('every record has an example', () => {
  expect(Object.keys(examples).sort()).toEqual(Object.keys(records).sort());
});

test.each(Object.keys(records) as RecordName[])('the %s example parses', (name) => {
  const result = records[name].safeParse(examples[name]);
  expect(result.error?.issues ?? []).toEqual([]);
});
