// The download of an image's original file: a bearer GET that reads the body
// as a file (not through the JSON client), saved through a temporary link.
import {
  ApiError,
  NetworkError,
  originalImageHeaders,
  originalImageUrl,
  type Attachment,
} from '../../core/api';
import { hostKind } from '../../core/platform';
import { translate } from '../../i18n/core';

export const OBJECT_URL_LIFETIME_MS = 30_000;

type Named = Pick<Attachment, 'name' | 'mime' | 'original_mime'>;

/** The name without its last extension, a dot, and the original type's subtype. */
export function originalFileName({ name, mime, original_mime }: Named): string {
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  const type = (original_mime || mime || '').split(';')[0]?.trim().toLowerCase() ?? '';
  const slash = type.indexOf('/');
  let subtype = slash >= 0 ? type.slice(slash + 1) : '';
  // A subtype is a file extension here; anything odd in it must not end up in
  // the file name.
  subtype = subtype.replace(/[^a-z0-9.+-]/g, '');
  if (subtype === 'jpeg') subtype = 'jpg';
  return `${stem}.${subtype || 'bin'}`;
}

/** Offered everywhere but the Android app. */
export function canDownloadOriginal(): boolean {
  return hostKind() !== 'android';
}

/** Fetches the original with the stored token and saves it under its name. */
export async function downloadOriginal(
  attachment: Pick<Attachment, 'id' | 'name' | 'mime' | 'original_mime'>,
): Promise<void> {
  let response: Response;
  let blob: Blob;
  try {
    response = await fetch(originalImageUrl(attachment.id), { headers: originalImageHeaders() });
  } catch {
    throw new NetworkError();
  }
  if (response.status < 200 || response.status > 299) {
    const key = response.status === 404 ? 'image.original.notFound' : 'image.original.failed';
    throw new ApiError(response.status, String(response.status), translate(key), null);
  }
  try {
    blob = await response.blob();
  } catch {
    throw new NetworkError();
  }
  const href = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = href;
  link.download = originalFileName(attachment);
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(href), OBJECT_URL_LIFETIME_MS);
}
