// Adding images to the composer: the image check, the limit of 20 and the one
// message that sums up an addition.
import { translate } from '../../i18n/core';
import { checkImage, type ImageFileLike } from '../../editor/render/imageCheck';

export const MAX_MEMO_IMAGES = 20;

export interface ImageAddition<F> {
  accepted: F[];
  /** Null when nothing was refused or dropped. */
  message: string | null;
}

export function addImages<F extends ImageFileLike>(
  attached: number,
  files: readonly F[],
  check: (file: F) => string | null = checkImage,
): ImageAddition<F> {
  const messages: string[] = [];
  const passed: F[] = [];
  for (const file of files) {
    const problem = check(file);
    if (problem) messages.push(problem);
    else passed.push(file);
  }
  const room = Math.max(0, MAX_MEMO_IMAGES - attached);
  const accepted = passed.slice(0, room);
  const dropped = passed.length - accepted.length;
  if (dropped > 0)
    messages.push(translate('memo.tooManyImages', { max: MAX_MEMO_IMAGES, count: dropped }));
  return { accepted, message: messages.length ? messages.join(translate('memo.errorSep')) : null };
}

/** The file name sent with an upload: its own, or "image" when it has none. */
export function uploadName(file: { name: string }): string {
  return file.name.trim() || 'image';
}
