// What a share's files mean for the file store: which are over the single
// file limit, how much room the rest need, and whether the quota holds them.
import type { StorageUsage } from '../../core/api';
import type { PendingShare, SharedFile } from '../pendingShares';

export interface FilePlan {
  accepted: SharedFile[];
  overLimit: Set<string>;
  need: number;
  quotaExceeded: boolean;
}

export function planShareFiles(files: readonly SharedFile[], usage: StorageUsage | null): FilePlan {
  const max = usage?.max_file_bytes;
  const over = (f: SharedFile) =>
    usage !== null && max !== undefined && f.size !== undefined && f.size > max;
  const accepted = files.filter((f) => !over(f));
  const need = accepted.reduce((sum, f) => sum + (f.size ?? 0), 0);
  return {
    accepted,
    overLimit: new Set(files.filter(over).map((f) => f.path)),
    need,
    quotaExceeded: usage !== null && usage.used_bytes + need > usage.quota_bytes,
  };
}

/** Files mode when any file is not an image; the choice exists only for image-only shares without text. */
export function initialMode(share: PendingShare): 'note' | 'files' {
  return share.files.some((f) => !f.mime.toLowerCase().startsWith('image/')) ? 'files' : 'note';
}

export function offersModeChoice(share: PendingShare): boolean {
  return share.files.length > 0 && initialMode(share) === 'note' && !(share.text ?? '').trim();
}

/** The attached text shown as dropped: trimmed, the first 80 characters and "…" when longer. */
export function droppedText(text: string | undefined): string | null {
  const trimmed = (text ?? '').trim();
  if (!trimmed) return null;
  const chars = [...trimmed];
  return chars.length > 80 ? `${chars.slice(0, 80).join('')}…` : trimmed;
}
