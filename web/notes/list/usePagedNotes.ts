// The paged note list as a hook: starts over when the filter's JSON text
// changes, reloads silently on every workspace revision after the first
// render, and follows the note-change broadcast.
import { useEffect, useMemo, useRef } from 'react';
import type { NoteFilter, NoteSummary } from '../../core/api';
import { useStore } from '../../core/store';
import { subscribeNoteChanges } from '../noteChanges';
import { workspace } from '../workspace';
import { createPagedNoteList, type ItemsChange, type PagedNotesState } from './pagedNoteList';

export interface PagedNotes extends PagedNotesState {
  /** The first page is on its way (items null, no error). */
  loading: boolean;
  loadMore: () => void;
  reload: () => void;
  setItems: (change: ItemsChange) => void;
}

export function usePagedNotes(filter: NoteFilter | null | undefined): PagedNotes {
  const key = filter ? JSON.stringify(filter) : '';
  // The list follows the filter's text, not the caller's object identity.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const list = useMemo(() => createPagedNoteList(filter), [key]);
  const state = useStore(list);
  const { rev } = useStore(workspace);
  const seenRev = useRef<{ list: unknown; rev: number } | null>(null);

  useEffect(() => {
    list.reload();
    const stop = subscribeNoteChanges((summary: NoteSummary) => list.applyChange(summary));
    return () => {
      stop();
      list.dispose();
    };
  }, [list]);

  useEffect(() => {
    const seen = seenRev.current;
    seenRev.current = { list, rev };
    if (seen && seen.list === list && seen.rev !== rev) list.reloadSilently();
  }, [list, rev]);

  return useMemo(
    () => ({
      ...state,
      loading: Boolean(filter) && state.items === null && state.error === null,
      loadMore: () => void list.loadMore(),
      reload: () => list.reload(),
      setItems: (change: ItemsChange) => list.setItems(change),
    }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [state, list],
  );
}
