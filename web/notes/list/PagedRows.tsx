// The rows of a paged note list with its states: error with Retry, skeleton
// or empty content before any row; then the rows, a further page's error and
// the load-more button.
import type { ReactNode } from 'react';
import type { NoteSummary } from '../../core/api';
import { translate } from '../../i18n/core';
import { ListRow } from './ListRow';
import { ListState } from './ListState';
import { LoadMoreButton } from './LoadMoreButton';
import type { PagedNotes } from './usePagedNotes';

export interface PagedRowsProps {
  list: PagedNotes;
  empty: ReactNode;
  /** The route a row opens. */
  to: (summary: NoteSummary) => string;
  activeId: string | null;
  showSnippet?: boolean;
  /** Shown above the rows once there are some (a result count). */
  head?: ReactNode;
}

export function PagedRows({ list, empty, to, activeId, showSnippet, head }: PagedRowsProps) {
  const items = list.items;
  if (!items || items.length === 0) {
    return (
      <ListState error={list.error} onRetry={list.reload} loading={list.loading} empty={empty} />
    );
  }
  return (
    <>
      {head}
      <ul className="paged-rows">
        {items.map((summary) => (
          <li key={summary.id}>
            <ListRow
              summary={summary}
              to={to(summary)}
              active={summary.id === activeId}
              showSnippet={showSnippet}
            />
          </li>
        ))}
      </ul>
      {list.error && (
        <div className="paged-rows-error" role="alert">
          <p className="field-error">{list.error}</p>
          <button type="button" className="button" onClick={list.loadMore}>
            {translate('common.retry')}
          </button>
        </div>
      )}
      {list.nextCursor && !list.error && (
        <LoadMoreButton
          className="paged-rows-more"
          loading={list.loadingMore}
          onMore={list.loadMore}
        />
      )}
    </>
  );
}

/** "50+" with the plural form chosen for 51 while more pages exist. */
export function loadedCount(list: Pick<PagedNotes, 'items' | 'nextCursor'>): {
  n: string;
  count: number;
} {
  const loaded = list.items?.length ?? 0;
  return list.nextCursor
    ? { n: `${loaded}+`, count: loaded + 1 }
    : { n: String(loaded), count: loaded };
}
