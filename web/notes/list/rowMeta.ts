// What a list row shows besides its title: the second line and the meta line.
import { sourceAppLabel, type NoteSummary } from '../../core/api';
import { translate } from '../../i18n/core';
import { sanitizeSnippet } from '../../editor/render/snippet';

export const TAGS_SHOWN = 3;

export type SecondLine =
  { kind: 'snippet'; html: string } | { kind: 'excerpt'; text: string } | null;

export type RowSummary = Pick<
  NoteSummary,
  'title' | 'excerpt' | 'snippet' | 'source_app' | 'tags' | 'updated_at'
>;

/** A search snippet (sanitised) when asked for and present, else a useful excerpt. */
export function rowSecondLine(summary: RowSummary, showSnippet: boolean): SecondLine {
  if (showSnippet && summary.snippet) {
    return { kind: 'snippet', html: sanitizeSnippet(summary.snippet) };
  }
  const excerpt = summary.excerpt?.trim() ?? '';
  if (excerpt && excerpt !== summary.title.trim()) return { kind: 'excerpt', text: excerpt };
  return null;
}

export interface RowMeta {
  /** The source app's label, or null. */
  app: string | null;
  tags: string[];
  /** Tags beyond the ones shown. */
  moreTags: number;
}

export function rowMeta(summary: RowSummary, hideApp: boolean): RowMeta {
  const app = summary.source_app;
  const key = !hideApp && app && app !== 'manual' ? sourceAppLabel(app) : null;
  const tags = summary.tags ?? [];
  return {
    app: key ? translate(key) : null,
    tags: tags.slice(0, TAGS_SHOWN),
    moreTags: Math.max(0, tags.length - TAGS_SHOWN),
  };
}
