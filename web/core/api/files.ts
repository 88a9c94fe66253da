// The file store: listing, folders, URL import, rename/move, delete, text
// preview, and the address and headers of the streamed upload.
import { acceptLanguage, buildUrl, getJson, sendJson, seg } from './client';
import { token } from '../session';
import type { StorageUsage } from './me';

export interface FileItem {
  id: string;
  kind: 'file' | 'folder';
  name: string;
  parent_id: string | null;
  mime: string;
  size?: number;
  status: 'ready' | 'importing' | 'failed';
  progress?: { received: number; total?: number };
  error?: string;
  source_url: string;
  preview?: 'image' | 'pdf' | 'text' | 'video' | 'audio';
  download_url?: string;
  inline_url?: string;
  updated_at: string;
}

export interface FileListing {
  folder: string | null;
  path: { id: string; name: string }[];
  items: FileItem[];
  usage: StorageUsage;
}

export interface FileText {
  text: string;
  truncated: boolean;
}

/** Top level when neither folder nor search is given: no parent_id at all. */
export const listFiles = (where: { parent_id?: string | null; q?: string } = {}) =>
  getJson<FileListing>('/files', { parent_id: where.parent_id, q: where.q });
export const createFolder = (name: string, parent_id: string | null) =>
  sendJson<unknown>('POST', '/files/folders', { name, parent_id });
export const importFile = (input: { url: string; name?: string; parent_id: string | null }) =>
  sendJson<FileItem>('POST', '/files/import', input);
export const patchFile = (id: string, patch: { name: string } | { parent_id: string | null }) =>
  sendJson<FileItem>('PATCH', `/files/${seg(id)}`, patch);
export const deleteFile = (id: string) => sendJson<unknown>('DELETE', `/files/${seg(id)}`);
export const fileText = (id: string, max = 200000) =>
  getJson<FileText>(`/files/${seg(id)}/text`, { max });

/** Address of the streamed upload; `parent_id` is left out for the top level. */
export function fileUploadUrl(name: string, parentId: string | null): string {
  return buildUrl('/files/upload', { name, parent_id: parentId });
}

export function fileUploadHeaders(): Record<string, string> {
  const headers: Record<string, string> = {
    'Content-Type': 'application/octet-stream',
    Accept: 'application/json',
    'Accept-Language': acceptLanguage(),
  };
  const bearer = token();
  if (bearer) headers.Authorization = `Bearer ${bearer}`;
  return headers;
}
