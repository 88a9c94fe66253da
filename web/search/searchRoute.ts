// The whole search state lives in the route: "/search[/{noteId}]?q=…&kind=…&app=…&tag=…&tag=…".
import { SOURCE_APPS, type NoteFilter } from '../core/api';
import type { Route } from '../core/router';

export const SEARCH_KINDS = ['memo', 'clip', 'doc'] as const;
export type SearchKind = (typeof SEARCH_KINDS)[number];

export interface SearchState {
  q: string;
  kind: SearchKind | '';
  app: string;
  tags: string[];
  /** The open result, if any. */
  noteId: string | null;
}

export const EMPTY_SEARCH: SearchState = { q: '', kind: '', app: '', tags: [], noteId: null };

export function parseSearch(route: Pick<Route, 'parts' | 'query'>): SearchState {
  const kind = route.query.get('kind') ?? '';
  const app = route.query.get('app') ?? '';
  const tags: string[] = [];
  for (const tag of route.query.getAll('tag')) if (tag && !tags.includes(tag)) tags.push(tag);
  return {
    q: (route.query.get('q') ?? '').trim(),
    // A hand-edited link with an unknown kind or source searches everything.
    kind: (SEARCH_KINDS as readonly string[]).includes(kind) ? (kind as SearchKind) : '',
    app: (SOURCE_APPS as readonly string[]).includes(app) ? app : '',
    tags,
    noteId: route.parts[1] ?? null,
  };
}

/** The route path of a search state (the path "#" follows). */
export function searchPath(state: SearchState): string {
  const params = new URLSearchParams();
  const q = state.q.trim();
  if (q) params.set('q', q);
  if (state.kind) params.set('kind', state.kind);
  if (state.app) params.set('app', state.app);
  for (const tag of state.tags) params.append('tag', tag);
  const path = state.noteId ? `/search/${encodeURIComponent(state.noteId)}` : '/search';
  const query = params.toString();
  return query ? `${path}?${query}` : path;
}

export const hasFilters = (s: SearchState) => Boolean(s.kind || s.app || s.tags.length > 0);
export const isActive = (s: SearchState) => Boolean(s.q) || hasFilters(s);

/** The notes listing's filter for an active search, or null when inactive. */
export function searchFilter(s: SearchState): NoteFilter | null {
  if (!isActive(s)) return null;
  const filter: NoteFilter = {};
  if (s.q) filter.q = s.q;
  if (s.kind) filter.kind = s.kind;
  if (s.app) filter.app = s.app;
  if (s.tags.length > 0) filter.tag = s.tags;
  return filter;
}
