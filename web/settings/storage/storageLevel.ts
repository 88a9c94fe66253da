// How full a storage quota is, for the storage meter.
export type StorageLevel = 'ok' | 'warn' | 'danger';

export interface StorageFigures {
  used_bytes: number;
  quota_bytes: number;
}

// Share of the quota in use, capped at 1; a missing or zero quota counts as
// nothing used, so a misconfigured server never paints the bar red.
export function storageRatio({ used_bytes, quota_bytes }: StorageFigures): number {
  if (!(quota_bytes > 0) || !(used_bytes > 0)) return 0;
  return Math.min(used_bytes / quota_bytes, 1);
}

export function storageLevel(figures: StorageFigures): StorageLevel {
  const r = storageRatio(figures);
  if (r >= 0.95) return 'danger';
  if (r >= 0.8) return 'warn';
  return 'ok';
}

// Width of the bar's fill in percent; any use at all shows at least a sliver.
export function storageFillPercent(figures: StorageFigures): number {
  return Math.max(storageRatio(figures) * 100, figures.used_bytes > 0 ? 1 : 0);
}
