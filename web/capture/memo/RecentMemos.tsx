// The 20 most recent quick notes under the composer; a trashed one never
// shows, also when it was trashed elsewhere after the list loaded.
import { useMemo } from 'react';
import { translate } from '../../i18n/core';
import { EmptyState } from '../../notes/list/EmptyState';
import { ListRow } from '../../notes/list/ListRow';
import { ListState } from '../../notes/list/ListState';
import { usePagedNotes } from '../../notes/list/usePagedNotes';

const RECENT = { kind: 'memo', limit: 20 } as const;

export function RecentMemos() {
  const list = usePagedNotes(RECENT);
  const items = useMemo(
    () => (list.items ? list.items.filter((n) => n.status !== 'trash') : null),
    [list.items],
  );
  return (
    <section className="memo-recent" aria-labelledby="memo-recent-title">
      <h2 id="memo-recent-title" className="memo-recent-title">
        {translate('memo.recent')}
      </h2>
      {items && items.length > 0 ? (
        <div className="memo-recent-rows">
          {items.map((note) => (
            <ListRow key={note.id} summary={note} to={`/note/${encodeURIComponent(note.id)}`} />
          ))}
        </div>
      ) : (
        <ListState
          error={list.error}
          onRetry={list.reload}
          loading={list.loading}
          empty={
            <EmptyState
              compact
              title={translate('memo.recent.emptyTitle')}
              description={translate('memo.recent.emptyDesc')}
            />
          }
        />
      )}
    </section>
  );
}
