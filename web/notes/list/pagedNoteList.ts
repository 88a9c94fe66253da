// One paged list of notes (50 a page unless the filter sets its own limit):
// first page, silent reloads after a workspace change, load more, and the
// note-change merge. First-page answers carry a sequence number so a late
// answer for an older request never replaces a newer one.
import {
  errorMessage,
  listNotes,
  type NoteFilter,
  type NotePage,
  type NoteSummary,
} from '../../core/api';
import { createStore, readOnly, type ReadableStore } from '../../core/store';

export const PAGE_SIZE = 50;

export interface PagedNotesState {
  /** Null while the first page loads (and with no filter). */
  items: NoteSummary[] | null;
  nextCursor: string | null;
  error: string | null;
  loadingMore: boolean;
}

export type ItemsChange = NoteSummary[] | ((items: NoteSummary[]) => NoteSummary[]);

export interface PagedNoteList extends ReadableStore<PagedNotesState> {
  /** Requests the first page, clearing items and error first. */
  reload(): void;
  /** Requests the first page again, keeping what is shown. */
  reloadSilently(): void;
  loadMore(): Promise<void>;
  setItems(change: ItemsChange): void;
  /** Takes a broadcast summary, keeping the list's own snippet and excerpt. */
  applyChange(summary: NoteSummary): void;
  /** Answers that arrive afterwards are dropped. */
  dispose(): void;
}

const EMPTY: PagedNotesState = { items: null, nextCursor: null, error: null, loadingMore: false };

type FetchPage = (filter: NoteFilter) => Promise<NotePage>;

export function createPagedNoteList(
  filter: NoteFilter | null | undefined,
  fetchPage: FetchPage = listNotes,
): PagedNoteList {
  const store = createStore<PagedNotesState>(EMPTY);
  const keepFolders = filter?.kind === 'folder';
  const visible = (items: NoteSummary[]) =>
    keepFolders ? items : items.filter((n) => n.kind !== 'folder');
  let seq = 0;
  let loaded = false;
  let disposed = false;

  const firstPage = (silent: boolean) => {
    if (!filter) return;
    disposed = false;
    const mine = ++seq;
    if (!silent) store.update((s) => ({ ...s, items: null, error: null, loadingMore: false }));
    fetchPage({ ...filter, limit: filter.limit ?? PAGE_SIZE }).then(
      (page) => {
        if (disposed || mine !== seq) return;
        loaded = true;
        store.set({
          items: visible(page.items ?? []),
          nextCursor: page.next_cursor ?? null,
          error: null,
          loadingMore: false,
        });
      },
      (error: unknown) => {
        if (disposed || mine !== seq) return;
        if (silent && loaded) return;
        store.update((s) => ({ ...s, error: errorMessage(error), loadingMore: false }));
      },
    );
  };

  return {
    ...readOnly(store),
    reload: () => firstPage(false),
    reloadSilently: () => firstPage(true),
    async loadMore() {
      const { nextCursor, loadingMore } = store.getSnapshot();
      if (!filter || !nextCursor || loadingMore) return;
      // A first page requested meanwhile makes this answer stale: drop it.
      const mine = seq;
      // A retry of a failed page clears its error while it runs.
      store.update((s) => ({ ...s, loadingMore: true, error: null }));
      try {
        const page = await fetchPage({
          ...filter,
          limit: filter.limit ?? PAGE_SIZE,
          cursor: nextCursor,
        });
        if (disposed || mine !== seq) return;
        store.update((s) => {
          const have = new Set((s.items ?? []).map((n) => n.id));
          const fresh = visible(page.items ?? []).filter((n) => {
            if (have.has(n.id)) return false;
            have.add(n.id);
            return true;
          });
          return {
            ...s,
            items: [...(s.items ?? []), ...fresh],
            nextCursor: page.next_cursor ?? null,
          };
        });
      } catch (error) {
        if (disposed || mine !== seq) return;
        store.update((s) => ({ ...s, error: errorMessage(error) }));
      } finally {
        if (!disposed && mine === seq) store.update((s) => ({ ...s, loadingMore: false }));
      }
    },
    setItems(change) {
      store.update((s) => ({
        ...s,
        items: typeof change === 'function' ? change(s.items ?? []) : change,
      }));
    },
    applyChange(summary) {
      const items = store.getSnapshot().items;
      if (!items?.some((n) => n.id === summary.id)) return;
      store.update((s) => ({
        ...s,
        items: (s.items ?? []).map((n) =>
          n.id === summary.id ? { ...summary, snippet: n.snippet, excerpt: n.excerpt } : n,
        ),
      }));
    },
    dispose() {
      disposed = true;
    },
  };
}
