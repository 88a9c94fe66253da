// The local check of an image before any upload. Only the formats the refusal
// message names are accepted: "begins with image/" would admit SVG, which can
// carry script and would be opened as a page by the lightbox's full-size link.
import { formatBytes, translate } from '../../i18n/core';

export const MAX_IMAGE_BYTES = 20 * 1024 * 1024;

const IMAGE_TYPES = new Set([
  'image/jpeg',
  'image/pjpeg',
  'image/png',
  'image/gif',
  'image/webp',
  'image/avif',
  'image/heic',
  'image/heif',
  'image/heic-sequence',
  'image/heif-sequence',
  'image/bmp',
  'image/x-bmp',
  'image/x-ms-bmp',
]);

const IMAGE_NAME = /\.(jpe?g|png|gif|webp|avif|heic|heif|bmp)$/i;

export interface ImageFileLike {
  name: string;
  type: string;
  size: number;
}

/**
 * A listed image type decides; a file whose type says nothing about images
 * (empty, or a generic binary type) is judged by its name. An explicit other
 * image type (SVG, icons, TIFF) is refused whatever its name claims.
 */
export function isImageFile(file: Pick<ImageFileLike, 'name' | 'type'>): boolean {
  const type = file.type.trim().toLowerCase().split(';')[0] ?? '';
  if (IMAGE_TYPES.has(type)) return true;
  if (type.startsWith('image/')) return false;
  return IMAGE_NAME.test(file.name);
}

/** Null when the file may be uploaded, else the message that says why not. */
export function checkImage(file: ImageFileLike): string | null {
  const { name, size } = file;
  if (!isImageFile(file)) return translate('image.check.notImage', { name });
  if (size > MAX_IMAGE_BYTES)
    return translate('image.check.tooLarge', { name, size: formatBytes(size) });
  if (size === 0) return translate('image.check.empty', { name });
  return null;
}
