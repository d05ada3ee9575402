export * from './files';
export { measureDuration, DURATION_WAIT_MS } from './duration';
export { sha256Hex, HASH_SLICE_BYTES } from './hash';
export { splitParts, type FilePart } from './parts';
export * from './uploads';
