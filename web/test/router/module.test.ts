import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, expect, it, vi } from 'vitest';
import { retryableImport } from '../../src/router/module';

describe('retryableImport', () => {
  it('asks for the module under a fresh URL when a retry meets the same failure', async () => {
    const file = join(mkdtempSync(join(tmpdir(), 'fyx-module-')), 'screen.mjs');
    writeFileSync(file, 'export const screen = "loaded";');
    const url = pathToFileURL(file).href;
    // The engine replays its failure for the original URL, as some browsers do.
    const importer = vi.fn(async (): Promise<{ screen: string }> => {
      throw new TypeError(`Failed to fetch dynamically imported module: ${url}`);
    });
    const load = retryableImport(importer);
    await expect(load()).rejects.toThrow('Failed to fetch');
    expect(await load()).toMatchObject({ screen: 'loaded' });
    expect(importer).toHaveBeenCalledTimes(2);
  });

  it('tries the importer again when the error names no module', async () => {
    const importer = vi
      .fn<() => Promise<{ screen: string }>>()
      .mockRejectedValueOnce(new TypeError('Importing a module script failed.'))
      .mockResolvedValueOnce({ screen: 'loaded' });
    const load = retryableImport(importer);
    await expect(load()).rejects.toThrow();
    expect(await load()).toEqual({ screen: 'loaded' });
    expect(importer).toHaveBeenCalledTimes(2);
  });
});
