import { translate, type CatalogueKey } from '../../i18n/core';

export interface SettingsSkeletonProps {
  /** Full-width lines above the closing short one. */
  lines?: number;
  /** The name the busy block is announced by. */
  label?: CatalogueKey;
}

/** Placeholder lines while a tab or a section loads. */
export function SettingsSkeleton({ lines = 1, label = 'common.loading' }: SettingsSkeletonProps) {
  return (
    <div className="settings-skeleton" aria-busy="true" aria-label={translate(label)}>
      {Array.from({ length: lines }, (_, i) => (
        <span key={i} className="skeleton-line" />
      ))}
      <span className="skeleton-line skeleton-line--short" />
    </div>
  );
}
