import { describe, expect, it } from 'vitest';
import {
  checkClip,
  checkIcon,
  checkPack,
  checkPhoto,
  extensionOf,
  imageType,
  splitParts,
  uploadLimits,
  videoType,
  type FileFacts,
} from '../../../src/screens/upload';

const file = (name: string, type: string, size = 1000): FileFacts => ({ name, type, size });

describe('type detection', () => {
  it.each([
    ['clip.MOV', 'mov'],
    ['archive.tar.gz', 'gz'],
    ['README', 'readme'],
    ['trailing.', ''],
  ])('the extension of %s is %j', (name, extension) => {
    expect(extensionOf(name)).toBe(extension);
  });

  it.each([
    [file('a.bin', 'image/png'), 'image/png'],
    [file('a.JPG', ''), 'image/jpeg'],
    [file('a.jpeg', 'application/octet-stream'), 'image/jpeg'],
    [file('a.webp', ''), 'image/webp'],
    [file('a.gif', 'image/gif'), null],
    [file('png', ''), 'image/png'],
    [file('a.mp4', ''), null],
  ])('image type of %o is %s', (facts, type) => {
    expect(imageType(facts)).toBe(type);
  });

  it.each([
    [file('clip.MOV', ''), 'video/quicktime'],
    [file('clip.m4v', ''), 'video/mp4'],
    [file('clip', 'video/webm'), 'video/webm'],
    [file('clip.webm', 'text/plain'), 'video/webm'],
    [file('clip.avi', 'video/x-msvideo'), null],
    [file('notes.txt', 'text/plain'), null],
  ])('video type of %o is %s', (facts, type) => {
    expect(videoType(facts)).toBe(type);
  });
});

describe('checks', () => {
  it('holds the published limits', () => {
    expect(uploadLimits).toEqual({
      photoBytes: 8_000_000,
      iconBytes: 5_000_000,
      packBytes: 250_000_000,
      clipBytes: 300_000_000,
      clipSeconds: 120,
    });
  });

  it.each([
    ['photo at the limit', checkPhoto(file('me.png', 'image/png', 8_000_000)), null],
    ['photo one byte over', checkPhoto(file('me.png', 'image/png', 8_000_001)), 'too_big'],
    ['empty photo', checkPhoto(file('me.png', 'image/png', 0)), 'empty'],
    ['photo of a wrong type', checkPhoto(file('me.gif', 'image/gif')), 'wrong_type'],
    ['icon at the limit', checkIcon(file('i.webp', '', 5_000_000)), null],
    ['icon one byte over', checkIcon(file('i.webp', '', 5_000_001)), 'too_big'],
    ['pack at the limit', checkPack(file('game.zip', '', 250_000_000)), null],
    ['pack one byte over', checkPack(file('game.zip', '', 250_000_001)), 'too_big'],
    ['pack with an upper-case extension', checkPack(file('GAME.ZIP', 'application/octet-stream')), null],
    ['pack claimed as zip by type only', checkPack(file('game.rar', 'application/zip')), 'wrong_type'],
    ['RAR archive', checkPack(file('game.rar', 'application/vnd.rar')), 'wrong_type'],
    ['empty pack', checkPack(file('game.zip', '', 0)), 'empty'],
    ['clip at the limits', checkClip(file('c.mp4', 'video/mp4', 300_000_000), 120), null],
    ['clip one byte over', checkClip(file('c.mp4', 'video/mp4', 300_000_001), 10), 'too_big'],
    ['clip one second over', checkClip(file('c.mp4', 'video/mp4'), 121), 'too_long'],
    ['clip of unknown length', checkClip(file('c.mp4', 'video/mp4'), null), null],
    ['upper-case MOV without a type', checkClip(file('C.MOV', ''), 30), null],
    ['text file as a clip', checkClip(file('notes.txt', 'text/plain'), null), 'wrong_type'],
  ])('%s', (_case, problem, expected) => {
    expect(problem).toBe(expected);
  });

  // The first failing rule wins: empty before type, type before size, size before length.
  it.each([
    [checkClip(file('notes.txt', 'text/plain', 0), 500), 'empty'],
    [checkClip(file('notes.txt', 'text/plain', 300_000_001), 500), 'wrong_type'],
    [checkClip(file('c.webm', '', 300_000_001), 500), 'too_big'],
    [checkPhoto(file('me.tiff', 'image/tiff', 9_000_000)), 'wrong_type'],
    [checkPack(file('game.7z', '', 0)), 'empty'],
  ])('reports problems in order (%s)', (problem, expected) => {
    expect(problem).toBe(expected);
  });
});

describe('splitParts', () => {
  it.each([
    [10, 4, [{ n: 1, start: 0, end: 4 }, { n: 2, start: 4, end: 8 }, { n: 3, start: 8, end: 10 }]],
    [8, 4, [{ n: 1, start: 0, end: 4 }, { n: 2, start: 4, end: 8 }]],
    [3, 4, [{ n: 1, start: 0, end: 3 }]],
    [0, 4, []],
  ])('size %i in parts of %i', (size, partSize, parts) => {
    expect(splitParts(size, partSize)).toEqual(parts);
  });

  it('refuses a part size that would never end', () => {
    expect(() => splitParts(10, 0)).toThrow(RangeError);
  });
});
