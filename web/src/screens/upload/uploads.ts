// The three upload procedures: a profile photo, a game's icon and pack, a clip in parts.
import type { PlatformApi } from '../../api';
import type { ClipView, GameOwnerView, Genre } from '../../contract';
import { FileProblemError, imageType, isPack, videoType } from './files';
import { sha256Hex } from './hash';
import { splitParts } from './parts';

export type PhotoApi = Pick<PlatformApi, 'photoTicket' | 'upload'>;
export type GameUploadApi = Pick<PlatformApi, 'uploadCreate' | 'uploadComplete' | 'upload'>;
export type ClipUploadApi = Pick<PlatformApi, 'clipCreate' | 'clipComplete' | 'deleteClip' | 'upload'>;

export async function uploadPhoto(api: PhotoApi, file: File): Promise<void> {
  const contentType = imageType(file);
  if (!contentType) throw new FileProblemError('wrong_type');
  const ticket = await api.photoTicket(contentType, file.size);
  await api.upload(ticket, file);
}

export type GameFileKind = 'icon' | 'pack';

/** Hashes, asks for a ticket, sends; answers the upload id. */
export async function uploadGameFile(api: GameUploadApi, kind: GameFileKind, file: File, gameSlug?: string): Promise<string> {
  const contentType = kind === 'pack' ? (isPack(file) ? 'application/zip' : null) : imageType(file);
  if (!contentType) throw new FileProblemError('wrong_type');
  const ticket = await api.uploadCreate({
    kind,
    contentType,
    bytes: file.size,
    sha256: await sha256Hex(file),
    ...(gameSlug === undefined ? {} : { gameSlug }),
  });
  await api.upload(ticket, file);
  return ticket.uploadId;
}

export type GameUploadStep = 'icon' | 'pack' | 'check';

export interface GameUpload {
  icon: File;
  pack: File;
  title: string;
  description: string;
  category: Genre;
  gameSlug?: string;
}

/** Icon first, pack second, then the completion; strictly one after another. */
export async function uploadGame(api: GameUploadApi, game: GameUpload, onStep: (step: GameUploadStep) => void): Promise<GameOwnerView> {
  onStep('icon');
  const iconUploadId = await uploadGameFile(api, 'icon', game.icon, game.gameSlug);
  onStep('pack');
  const packUploadId = await uploadGameFile(api, 'pack', game.pack, game.gameSlug);
  onStep('check');
  return api.uploadComplete(packUploadId, {
    title: game.title.trim(),
    description: game.description.trim(),
    category: game.category,
    iconUploadId,
    screenshotUploadIds: [],
    ...(game.gameSlug === undefined ? {} : { gameSlug: game.gameSlug }),
  });
}

export interface ClipDetails {
  gameSlug: string;
  durationS: number;
  title: string;
}

/**
 * Sends the clip part by part, one in flight at a time, reporting the share sent. A clip that
 * fails after it was created is deleted again, so no clip is left "uploading" for good.
 */
export async function uploadClip(
  api: ClipUploadApi,
  file: File,
  details: ClipDetails,
  onProgress: (share: number) => void,
): Promise<ClipView> {
  const contentType = videoType(file);
  if (!contentType) throw new FileProblemError('wrong_type');
  const ticket = await api.clipCreate({
    gameSlug: details.gameSlug,
    contentType,
    bytes: file.size,
    durationS: details.durationS,
    source: 'upload',
  });
  try {
    const sentParts: Array<{ n: number; etag: string }> = [];
    let sent = 0;
    for (const part of splitParts(file.size, ticket.partSize)) {
      const entry = ticket.parts.find(({ n }) => n === part.n);
      if (!entry) throw new Error(`no URL for part ${part.n}`);
      const etag = await api.upload({ method: 'PUT', url: entry.url }, file.slice(part.start, part.end));
      sent += part.end - part.start;
      onProgress(sent / file.size);
      sentParts.push({ n: part.n, etag: etag ?? '' });
    }
    const title = details.title.trim();
    return await api.clipComplete(ticket.clipId, ticket.uploadId, sentParts, title === '' ? undefined : title);
  } catch (error) {
    await api.deleteClip(ticket.clipId).catch(() => undefined);
    throw error;
  }
}
