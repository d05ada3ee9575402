// What files the client accepts: types, sizes and clip length, checked before any request.
import { CLIP_MAX_BYTES, CLIP_MAX_SECONDS, PHOTO_MAX_BYTES, UPLOAD_MAX_BYTES } from '../../contract';

export const uploadLimits = {
  photoBytes: PHOTO_MAX_BYTES,
  iconBytes: 5_000_000,
  packBytes: UPLOAD_MAX_BYTES,
  clipBytes: CLIP_MAX_BYTES,
  clipSeconds: CLIP_MAX_SECONDS,
} as const;

/** Why a file is refused; the text of each is under "file.<problem>". */
export type FileProblem = 'empty' | 'wrong_type' | 'too_big' | 'too_long';

/** The facts the checks read, so plain records stand in for files where no picker is involved. */
export type FileFacts = Pick<File, 'name' | 'type' | 'size'>;

export type ImageType = 'image/jpeg' | 'image/png' | 'image/webp';
export type VideoType = 'video/mp4' | 'video/quicktime' | 'video/webm';

const IMAGE_TYPES: readonly ImageType[] = ['image/jpeg', 'image/png', 'image/webp'];
const VIDEO_TYPES: readonly VideoType[] = ['video/mp4', 'video/quicktime', 'video/webm'];
const IMAGE_BY_EXTENSION: Readonly<Record<string, ImageType>> = {
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  png: 'image/png',
  webp: 'image/webp',
};
const VIDEO_BY_EXTENSION: Readonly<Record<string, VideoType>> = {
  mp4: 'video/mp4',
  m4v: 'video/mp4',
  mov: 'video/quicktime',
  webm: 'video/webm',
};

/** The lower-cased name after its last dot (the whole name when it has none). */
export function extensionOf(name: string): string {
  const lower = name.toLowerCase();
  return lower.slice(lower.lastIndexOf('.') + 1);
}

// Browsers often leave the type empty (or guess wrongly) for less common files, so the extension decides then.
function typeOf<T extends string>(file: FileFacts, known: readonly T[], byExtension: Readonly<Record<string, T>>): T | null {
  if ((known as readonly string[]).includes(file.type)) return file.type as T;
  return Object.hasOwn(byExtension, extensionOf(file.name)) ? byExtension[extensionOf(file.name)]! : null;
}

export const imageType = (file: FileFacts): ImageType | null => typeOf(file, IMAGE_TYPES, IMAGE_BY_EXTENSION);
export const videoType = (file: FileFacts): VideoType | null => typeOf(file, VIDEO_TYPES, VIDEO_BY_EXTENSION);
export const isPack = (file: FileFacts): boolean => extensionOf(file.name) === 'zip';

/** Runs the rules in order and answers the first that fails. */
function firstProblem(rules: ReadonlyArray<readonly [boolean, FileProblem]>): FileProblem | null {
  return rules.find(([failed]) => failed)?.[1] ?? null;
}

const checkImage = (file: FileFacts, maxBytes: number): FileProblem | null =>
  firstProblem([
    [file.size === 0, 'empty'],
    [imageType(file) === null, 'wrong_type'],
    [file.size > maxBytes, 'too_big'],
  ]);

export const checkPhoto = (file: FileFacts): FileProblem | null => checkImage(file, uploadLimits.photoBytes);
export const checkIcon = (file: FileFacts): FileProblem | null => checkImage(file, uploadLimits.iconBytes);

export const checkPack = (file: FileFacts): FileProblem | null =>
  firstProblem([
    [file.size === 0, 'empty'],
    [!isPack(file), 'wrong_type'],
    [file.size > uploadLimits.packBytes, 'too_big'],
  ]);

/** `seconds` is the measured length, or null when it could not be read. */
export const checkClip = (file: FileFacts, seconds: number | null): FileProblem | null =>
  firstProblem([
    [file.size === 0, 'empty'],
    [videoType(file) === null, 'wrong_type'],
    [file.size > uploadLimits.clipBytes, 'too_big'],
    [seconds !== null && seconds > uploadLimits.clipSeconds, 'too_long'],
  ]);

/** A file refused by the rules above, raised where an upload meets it. */
export class FileProblemError extends Error {
  constructor(readonly problem: FileProblem) {
    super(problem);
    this.name = 'FileProblemError';
  }
}
