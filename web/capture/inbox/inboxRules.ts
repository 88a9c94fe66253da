// The inbox's pure rules: the source filter from the route, the counts and
// chips over the loaded notes, the grouping by source app, the select-all
// box and the addresses rows and the back action lead to.
import { SOURCE_APPS, type NoteSummary, type SourceApp } from '../../core/api';

const KNOWN: ReadonlySet<string> = new Set(SOURCE_APPS);

/** The source filter of the route's `app` query; null for all sources. */
export function appFilter(query: URLSearchParams): string | null {
  const app = query.get('app')?.trim() ?? '';
  return app === '' ? null : app;
}

/** "/inbox", "/inbox/<id>", each keeping "?app=<key>" while a filter is set. */
export function inboxPath(noteId: string | null, app: string | null): string {
  const base = noteId ? `/inbox/${encodeURIComponent(noteId)}` : '/inbox';
  return app ? `${base}?app=${encodeURIComponent(app)}` : base;
}

/** Notes per non-empty `source_app` among the loaded notes. */
export function sourceCounts(items: readonly NoteSummary[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const note of items) {
    const app = note.source_app;
    if (app) counts.set(app, (counts.get(app) ?? 0) + 1);
  }
  return counts;
}

export interface FilterChip {
  /** Null for "All". */
  app: SourceApp | null;
  count: number;
  selected: boolean;
}

/**
 * "All", then one chip per known app that has notes or is the filter, in the
 * app order. Null when the row is not shown at all.
 */
export function filterChips(
  counts: ReadonlyMap<string, number>,
  total: number,
  filter: string | null,
): FilterChip[] | null {
  if (counts.size === 0 && filter === null) return null;
  const chips: FilterChip[] = [{ app: null, count: total, selected: filter === null }];
  for (const app of SOURCE_APPS) {
    const count = counts.get(app) ?? 0;
    if (count > 0 || app === filter) chips.push({ app, count, selected: app === filter });
  }
  return chips;
}

export interface NoteGroup {
  /** The group's app: a known key, or with a filter whatever key it is. */
  app: string;
  /** Groups of the unfiltered list have a heading; the filtered one does not. */
  heading: boolean;
  notes: NoteSummary[];
}

/** The group a note of the unfiltered list goes into. */
export function groupOf(note: Pick<NoteSummary, 'source_app'>): SourceApp {
  const app = note.source_app;
  if (!app) return 'manual';
  return KNOWN.has(app) ? (app as SourceApp) : 'web';
}

export function groupNotes(items: readonly NoteSummary[], filter: string | null): NoteGroup[] {
  if (filter !== null)
    return items.length ? [{ app: filter, heading: false, notes: [...items] }] : [];
  const byApp = new Map<SourceApp, NoteSummary[]>();
  for (const note of items) {
    const app = groupOf(note);
    const list = byApp.get(app);
    if (list) list.push(note);
    else byApp.set(app, [note]);
  }
  return SOURCE_APPS.filter((app) => byApp.has(app)).map((app) => ({
    app,
    heading: true,
    notes: byApp.get(app) ?? [],
  }));
}

/** The loaded notes of the shown list in the order the groups show them. */
export function shownOrder(groups: readonly NoteGroup[]): NoteSummary[] {
  return groups.flatMap((g) => g.notes);
}

export type SelectAllState = 'none' | 'some' | 'all';

export function selectAllState(
  shown: readonly Pick<NoteSummary, 'id'>[],
  selection: ReadonlySet<string>,
): SelectAllState {
  const picked = shown.filter((n) => selection.has(n.id)).length;
  if (picked === 0) return 'none';
  return picked === shown.length ? 'all' : 'some';
}

/**
 * The selection after the shown list changed: ids no longer shown drop out,
 * except those a batch just failed on (they may sit on a page the silent
 * reload did not fetch, and must stay chosen for the retry).
 */
export function keepSelection(
  selection: ReadonlySet<string>,
  shown: readonly Pick<NoteSummary, 'id'>[],
  failed: ReadonlySet<string>,
): Set<string> {
  const ids = new Set(shown.map((n) => n.id));
  const next = new Set<string>();
  for (const id of selection) if (ids.has(id) || failed.has(id)) next.add(id);
  return next;
}

/** The tags of a note followed by each chosen one it lacks, order kept, no repeats. */
export function withChosenTags(tags: readonly string[], chosen: readonly string[]): string[] {
  const out = [...tags];
  for (const tag of chosen) if (!out.includes(tag)) out.push(tag);
  return out;
}
