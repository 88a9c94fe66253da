// The kind of a file store item, which chooses its row icon: from the record's
// kind, its MIME type and the extension of its name, first match wins.
import type { FileItem } from '../core/api';

export type FileKind =
  | 'folder'
  | 'image'
  | 'pdf'
  | 'audio'
  | 'video'
  | 'archive'
  | 'doc'
  | 'sheet'
  | 'slide'
  | 'text'
  | 'other';

const has = (text: string, parts: readonly string[]) => parts.some((p) => text.includes(p));

export function fileKind(item: Pick<FileItem, 'kind' | 'mime' | 'name'>): FileKind {
  if (item.kind === 'folder') return 'folder';
  const mime = (item.mime ?? '').toLowerCase();
  const dot = item.name.lastIndexOf('.');
  const ext = dot >= 0 ? item.name.slice(dot + 1).toLowerCase() : '';
  if (mime.startsWith('image/')) return 'image';
  if (mime === 'application/pdf') return 'pdf';
  if (mime.startsWith('audio/')) return 'audio';
  if (mime.startsWith('video/')) return 'video';
  if (has(mime, ['zip', 'gzip', 'x-7z', 'rar', 'x-tar'])) return 'archive';
  if (has(mime, ['wordprocessing', 'msword']) || ext === 'docx' || ext === 'doc') return 'doc';
  if (has(mime, ['spreadsheet', 'ms-excel', 'csv'])) return 'sheet';
  if (has(mime, ['presentation', 'powerpoint'])) return 'slide';
  if (mime.startsWith('text/') || has(mime, ['json', 'yaml', 'toml', 'xml'])) return 'text';
  return 'other';
}

/** The host an imported file came from, without "www."; null when absent or unparsable. */
export function sourceHost(sourceUrl: string | null | undefined): string | null {
  if (!sourceUrl) return null;
  try {
    const host = new URL(sourceUrl).hostname;
    return host ? host.replace(/^www\./i, '') : null;
  } catch {
    return null;
  }
}
