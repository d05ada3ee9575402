// The page side of the hashing bench: hashes the picked file slice by slice, and for scale
// with WebCrypto over the whole file read at once.
import { sha256Hex } from '../src/screens/upload/hash';

const picked = (): File => (document.getElementById('file') as HTMLInputElement).files![0]!;

async function whole(file: File): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await file.arrayBuffer()));
  return [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function timed(hash: (file: File) => Promise<string>): Promise<{ ms: number; hex: string }> {
  const start = performance.now();
  const hex = await hash(picked());
  return { ms: performance.now() - start, hex };
}

Object.assign(window, {
  hashBench: { sliced: () => timed((file) => sha256Hex(file)), whole: () => timed(whole) },
});
