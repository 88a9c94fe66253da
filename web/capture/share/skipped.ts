import { translate } from '../../i18n/core';
import type { SkippedFile } from '../pendingShares';
import '../../i18n/catalogue/later/capture-share';

/** The warning about files the native receiver refused, or null when none were. */
export function skippedBanner(skipped: readonly SkippedFile[] | undefined): string | null {
  if (!skipped || skipped.length === 0) return null;
  const lines = skipped.map((s) =>
    translate(
      s.reason === 'too_large'
        ? 'share.skipped.tooLarge'
        : s.reason === 'too_many'
          ? 'share.skipped.tooMany'
          : 'share.skipped.unreadable',
      { name: s.name },
    ),
  );
  return translate('share.skipped.banner', {
    count: skipped.length,
    list: lines.join(translate('share.listSep')),
  });
}
