// Catalogue keys of record values, and the order of the source-app filters.
import type { CatalogueKey } from '../../i18n/catalogue';
import type { NoteKind, NoteStatus } from './notes';

export const SOURCE_APPS = [
  'wechat',
  'xhs',
  'bilibili',
  'zhihu',
  'douyin',
  'weibo',
  'youtube',
  'github',
  'juejin',
  'csdn',
  'sspai',
  'web',
  'manual',
  'agent',
  'import',
] as const;

export type SourceApp = (typeof SOURCE_APPS)[number];

export const kindLabel = (kind: NoteKind): CatalogueKey => `kind.${kind}`;
export const statusLabel = (status: NoteStatus): CatalogueKey => `list.status.${status}`;

/** The label key of a source app, or null for one outside the list. */
export function sourceAppLabel(app: string): CatalogueKey | null {
  return (SOURCE_APPS as readonly string[]).includes(app)
    ? (`srcApp.${app}` as CatalogueKey)
    : null;
}
