import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';
import { folderEdges, violations } from '../../scripts/check-layers.mjs';

let root: string | undefined;

afterEach(() => {
  if (root) rmSync(root, { recursive: true, force: true });
  root = undefined;
});

/** Runs the check over a made-up src tree of `files` (path to content). */
function check(files: Record<string, string>) {
  root = mkdtempSync(join(tmpdir(), 'layers-'));
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), text);
  }
  return violations(folderEdges(root)).join('\n');
}

describe('check-layers', () => {
  it.each<[string, Record<string, string>, string | null]>([
    ['a downward import', { 'ui/a.ts': "import { x } from '../base/x';", 'base/x.ts': 'export const x = 1;' }, null],
    ['an import of a stylesheet folder', { 'ui/a.ts': "import '../styles/a.css';" }, null],
    ['an upward import', { 'base/x.ts': "import { a } from '../ui/a';", 'ui/a.ts': '' }, 'upward import base -> ui (base/x.ts)'],
    ['an upward type-only import', { 'api/x.ts': "import type { A } from '../home/a';", 'home/a.ts': '' }, 'upward import api -> home'],
    ['an upward dynamic import', { 'petek/s.ts': "const m = () => import('../main/index');", 'main/index.ts': '' }, 'upward import petek -> main'],
    [
      'a cycle within one layer',
      { 'router/r.ts': "import type { P } from '../petek/p';", 'petek/p.ts': "import { r } from '../router/r';" },
      'folder cycle',
    ],
    ['a folder without a layer', { 'extra/e.ts': "import '../base/x';", 'base/x.ts': '' }, 'folder "extra" has no layer'],
  ])('%s', (_name, files, error) => {
    const errors = check(files);
    if (error === null) expect(errors).toBe('');
    else expect(errors).toContain(error);
  });

  it('passes on the real client', () => {
    expect(violations(folderEdges(fileURLToPath(new URL('../../src', import.meta.url))))).toEqual([]);
  });
});
