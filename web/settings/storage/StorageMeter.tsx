import type { StorageUsage } from '../../core/api';
import { formatBytes, translate } from '../../i18n/core';
import { storageFillPercent, storageLevel } from './storageLevel';
import '../pieces/pieces.css';

interface StorageMeterProps {
  usage: StorageUsage;
  kind?: 'images' | 'files';
}

export function StorageMeter({ usage, kind = 'images' }: StorageMeterProps) {
  const level = storageLevel(usage);
  const used = translate('settings.storage.used', {
    used: formatBytes(usage.used_bytes),
    total: formatBytes(usage.quota_bytes),
  });
  const count = translate(
    kind === 'images' ? 'settings.storage.images' : 'settings.storage.files',
    {
      count: usage.count,
    },
  );
  return (
    <div className={`storage-meter storage-meter--${level}`}>
      <div
        className="storage-meter__bar"
        role="meter"
        aria-valuemin={0}
        aria-valuemax={Math.max(usage.quota_bytes, 0)}
        aria-valuenow={Math.max(usage.used_bytes, 0)}
        aria-valuetext={used}
        aria-label={translate(
          kind === 'images'
            ? 'settings.storage.imagesUsedLabel'
            : 'settings.storage.filesUsedLabel',
        )}
      >
        <div className="storage-meter__fill" style={{ width: `${storageFillPercent(usage)}%` }} />
      </div>
      <p className="storage-meter__text">
        {used} · {count}
        {level !== 'ok' ? (
          <span className="storage-meter__warning">
            {' '}
            {translate(
              level === 'danger' ? 'settings.storage.almostFull' : 'settings.storage.over80',
            )}
          </span>
        ) : null}
      </p>
    </div>
  );
}
