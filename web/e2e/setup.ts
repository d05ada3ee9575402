// Once per end-to-end run: the generated assets brought up to date (the client's builds import
// them, and a stale icon font shows icon names as words), and a scratch folder where each build is
// made at most once and shared by every test file (see builds.ts), removed when the run ends.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';

declare module 'vitest' {
  export interface ProvidedContext {
    e2eWork: string;
  }
}

export default function setup(project: TestProject): () => void {
  execFileSync(process.execPath, [join(import.meta.dirname, '../scripts/build-assets.mjs')], { stdio: 'inherit' });
  const work = mkdtempSync(join(tmpdir(), 'fyx-e2e-'));
  project.provide('e2eWork', work);
  return () => rmSync(work, { recursive: true, force: true });
}
