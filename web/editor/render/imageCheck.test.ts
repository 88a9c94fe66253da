import { describe, expect, it } from 'vitest';
import { checkImage, MAX_IMAGE_BYTES } from './imageCheck';

const file = (name: string, type: string, size: number) => ({ name, type, size });

describe('the image check', () => {
  it.each([
    ['a JPEG', file('a.jpg', 'image/jpeg', 10), null],
    ['a HEIC with no type, by its name', file('IMG_1.HEIC', '', 10), null],
    ['a WebP sent as a generic binary', file('x.webp', 'application/octet-stream', 10), null],
    ['a PNG typed but oddly named', file('shot', 'image/png', 10), null],
    ['exactly 20 MiB', file('big.png', 'image/png', MAX_IMAGE_BYTES), null],
    [
      'one byte more',
      file('big.png', 'image/png', MAX_IMAGE_BYTES + 1),
      '“big.png” is 20 MB. Images can be up to 20 MB.',
    ],
    ['an empty image', file('e.gif', 'image/gif', 0), '“e.gif” is an empty file.'],
    [
      'a text file',
      file('notes.txt', 'text/plain', 10),
      "“notes.txt” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
    ],
    [
      'an SVG',
      file('logo.svg', 'image/svg+xml', 10),
      "“logo.svg” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
    ],
    [
      'an SVG named like a PNG',
      file('logo.png', 'image/svg+xml', 10),
      "“logo.png” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
    ],
    [
      'an icon',
      file('f.ico', 'image/x-icon', 10),
      "“f.ico” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
    ],
    [
      'a huge non-image: its type first',
      file('v.mp4', 'video/mp4', MAX_IMAGE_BYTES * 3),
      "“v.mp4” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
    ],
  ])('%s', (_name, input, message) => {
    expect(checkImage(input)).toBe(message);
  });
});
