// The workspace store: the space list, tag list and inbox summary every screen
// shares, and the revision counter that makes open lists reload silently after
// a change.
import { errorMessage, listNotes, listSpaces, tags as fetchTags } from '../core/api';
import type { Space, Tag } from '../core/api';
import { createStore, readOnly } from '../core/store';

export interface InboxSummary {
  /** Non-folder items on the first inbox page of up to 100. */
  count: number;
  /** That page had a next cursor. */
  more: boolean;
}

export interface Workspace {
  spaces: Space[] | null;
  tags: Tag[] | null;
  inbox: InboxSummary | null;
  error: string | null;
  rev: number;
}

const store = createStore<Workspace>({
  spaces: null,
  tags: null,
  inbox: null,
  error: null,
  rev: 0,
});

export const workspace = readOnly(store);

// Which signed-in session the loads belong to: an answer for the previous
// user that arrives after sign-out must not fill the store again.
let session = 0;

function updateFor(started: number, change: (w: Workspace) => Workspace): void {
  if (started === session) store.update(change);
}

export async function loadSpaces(): Promise<void> {
  const started = session;
  try {
    const spaces = await listSpaces();
    updateFor(started, (w) => ({ ...w, spaces, error: null }));
  } catch (error) {
    updateFor(started, (w) => ({ ...w, error: errorMessage(error) }));
  }
}

export async function loadTags(): Promise<void> {
  const started = session;
  try {
    const tags = await fetchTags();
    updateFor(started, (w) => ({ ...w, tags }));
  } catch {
    /* the sidebar keeps the last list */
  }
}

export async function loadInboxSummary(): Promise<void> {
  const started = session;
  try {
    const page = await listNotes({ status: 'inbox', limit: 100 });
    const count = page.items.filter((n) => n.kind !== 'folder').length;
    updateFor(started, (w) => ({
      ...w,
      inbox: { count, more: Boolean(page.next_cursor) },
    }));
  } catch {
    /* the badge keeps the last count */
  }
}

/**
 * Forgets the signed-out user's spaces, tags and inbox count. Without this the
 * next user of the page would see them, and keep seeing them if their own
 * first load failed. The revision goes on counting so open lists still notice.
 */
export function resetWorkspace(): void {
  session++;
  store.update((w) => ({ spaces: null, tags: null, inbox: null, error: null, rev: w.rev + 1 }));
}

export function loadAll(): Promise<void> {
  return Promise.all([loadSpaces(), loadTags(), loadInboxSummary()]).then(() => {});
}

/**
 * Loads everything again whenever the window is shown after being hidden, while
 * `active` says so: another device may have added spaces, tags or inbox items
 * meanwhile, and the sidebar and the badges would go on showing the old ones.
 * Answers the function that stops listening.
 */
export function reloadWhenShown(active: () => boolean): () => void {
  const onVisibility = () => {
    if (document.visibilityState === 'visible' && active()) void loadAll();
  };
  document.addEventListener('visibilitychange', onVisibility);
  return () => document.removeEventListener('visibilitychange', onVisibility);
}

/** Called after every change of server data. */
export function refreshWorkspace(): Promise<void> {
  store.update((w) => ({ ...w, rev: w.rev + 1 }));
  return loadAll();
}
