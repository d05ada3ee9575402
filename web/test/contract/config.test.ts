import { expect, test } from 'vitest';
import { me, z } from '../../src/contract';
import { examples } from '../../src/contract/examples';

test('schemas are built and parsed without probing eval', () => {
  expect(z.config().jitless).toBe(true);
  const original = globalThis.Function;
  const probes: unknown[] = [];
  globalThis.Function = new Proxy(original, {
    construct(target, args) {
      probes.push(args);
      return Reflect.construct(target, args);
    },
  });
  try {
    expect(me.safeParse(examples.me).success).toBe(true);
  } finally {
    globalThis.Function = original;
  }
  expect(probes).toEqual([]);
});
