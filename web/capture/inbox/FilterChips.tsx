// The source filter: "All" and one chip per app with notes, as links.
import { routeHref } from '../../core/router';
import { formatNumber, translate } from '../../i18n/core';
import { sourceAppName } from '../../editor/source/sourceApps';
import { inboxPath, type FilterChip } from './inboxRules';

export function FilterChips({
  chips,
  countText,
}: {
  chips: FilterChip[];
  countText: string | null;
}) {
  return (
    <nav className="inbox-chips" aria-label={translate('inbox.filter.aria')}>
      <ul role="tablist" aria-label={translate('inbox.filter.aria')}>
        {chips.map((chip) => (
          <li key={chip.app ?? ''} role="presentation">
            <a
              role="tab"
              aria-selected={chip.selected}
              className="inbox-chip"
              href={routeHref(inboxPath(null, chip.app))}
            >
              <span>{chip.app ? sourceAppName(chip.app) : translate('inbox.filter.all')}</span>
              {(chip.app || countText !== null) && (
                <span className="inbox-chip-count">
                  {chip.app ? formatNumber(chip.count) : countText}
                </span>
              )}
            </a>
          </li>
        ))}
      </ul>
    </nav>
  );
}
