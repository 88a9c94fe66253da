import { translate } from '../../i18n/core';
import './list-pieces.css';

export interface SkeletonLinesProps {
  /** One row per width (in %). */
  widths: readonly number[];
  /** Each row also gets a short second line, like a list row's meta line. */
  withShortLine?: boolean;
}

/** Placeholder lines while a list or a dialog's content loads. */
export function SkeletonLines({ widths, withShortLine = false }: SkeletonLinesProps) {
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
          {withShortLine && <span className="skeleton-line skeleton-line-short" />}
        </div>
      ))}
    </div>
  );
}
