import { translate } from '../i18n/core';

/** Placeholder lines while a dialog's content loads, one per width (in %). */
export function SkeletonLines({ widths }: { widths: readonly number[] }) {
  return (
    <div
      className="list-skeleton"
      aria-busy="true"
      aria-label={translate('common.loading')}
      role="status"
    >
      {widths.map((w, i) => (
        <div key={i} className="list-skeleton-row" aria-hidden="true">
          <span className="skeleton-line" style={{ width: `${w}%` }} />
        </div>
      ))}
    </div>
  );
}
