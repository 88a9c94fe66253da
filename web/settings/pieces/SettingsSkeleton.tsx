import { translate } from '../../i18n/core';

/** Three placeholder lines while a section loads. */
export function Placeholder() {
  return (
    <div className="settings-skeleton" aria-busy="true" aria-label={translate('common.loading')}>
      <span className="skeleton-line" />
      <span className="skeleton-line" />
      <span className="skeleton-line skeleton-line--short" />
    </div>
  );
}
