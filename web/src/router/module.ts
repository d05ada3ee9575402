// Dynamic imports that can be tried again. Some engines remember a failed module fetch and
// replay the failure for the same URL; for them a retry asks for the module under a fresh URL.

// The failing module's URL, as engines name it in a fetch failure ("... dynamically imported
// module: <url>"). Where the error names none, a retry can only repeat the import.
function failedModuleUrl(error: unknown): string | undefined {
  const message = error instanceof Error ? error.message : '';
  return /dynamically imported module:\s*(\S+)/i.exec(message)?.[1];
}

let attempts = 0;

function withRetryMark(url: string): string {
  const fresh = new URL(url);
  fresh.searchParams.set('retry', String(++attempts));
  return fresh.href;
}

/**
 * `importer`, which may be called again after a failure. A retry first repeats the import as
 * written (so the bundler's preloads of the module's styles run again); only when that fails
 * too does it fetch the module it names under a fresh URL.
 */
export function retryableImport<M>(importer: () => Promise<M>): () => Promise<M> {
  let failed = false;
  return async () => {
    try {
      return await importer();
    } catch (error) {
      const url = failedModuleUrl(error);
      if (!failed || !url) {
        failed = true;
        throw error;
      }
      return (await import(/* @vite-ignore */ withRetryMark(url))) as M;
    }
  };
}
