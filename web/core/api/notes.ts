// Notes: listing, reading, creating, changing, moving, enriching, sharing.
import { getJson, sendJson, seg } from './client';

export type NoteKind = 'memo' | 'clip' | 'doc' | 'folder';
export type NoteStatus = 'inbox' | 'filed' | 'archived' | 'trash';
export type Visibility = 'private' | 'blog-candidate';
export type EnrichStatus = 'none' | 'pending' | 'done' | 'failed';

export interface SourceMeta {
  title?: string;
  description?: string;
  image?: string;
  site?: string;
  author?: string;
}

export interface Source {
  app: string;
  url: string;
  original_url: string;
  raw_payload: string;
  enrich_status: EnrichStatus;
  meta?: SourceMeta;
}

export interface Attachment {
  id: string;
  url: string;
  preview_url: string;
  thumb_url: string;
  state?: 'ready' | 'pending' | string;
  width: number | null;
  height: number | null;
  name: string;
  size: number;
  mime: string;
  original_mime?: string;
}

export interface UsageEntry {
  project: string;
  ref: string;
  by: string;
  at: string;
}

export interface Note {
  id: string;
  kind: NoteKind;
  title: string;
  body_md: string;
  tags: string[];
  status: NoteStatus;
  space_id: string | null;
  parent_id: string | null;
  version: number;
  visibility: Visibility;
  created_at: string;
  updated_at: string;
  excerpt: string;
  source_app: string;
  source_url: string;
  source: Source | null;
  attachments: Attachment[];
  usages: UsageEntry[];
}

export interface SummaryImage {
  id: string;
  thumb_url: string;
  width: number | null;
  height: number | null;
}

export interface NoteSummary extends Omit<Note, 'body_md' | 'source' | 'attachments' | 'usages'> {
  images: SummaryImage[];
  image_count: number;
  /** Search results only: HTML with the matches in <mark>. */
  snippet?: string;
}

export interface NotePage {
  items: NoteSummary[];
  next_cursor?: string | null;
}

export interface NoteFilter {
  status?: NoteStatus;
  kind?: NoteKind;
  app?: string;
  tag?: readonly string[];
  q?: string;
  limit?: number;
  cursor?: string | null;
}

export interface NewNote {
  kind: NoteKind;
  title?: string;
  body_md: string;
  tags?: string[];
  status: 'inbox' | 'filed';
  space_id?: string | null;
  parent_id?: string | null;
  source?: { app: string; device: string };
  client_id: string;
}

export interface NotePatch {
  title?: string;
  body_md?: string;
  tags?: string[];
  status?: NoteStatus;
  visibility?: Visibility;
  version: number;
}

export interface ClassifySuggestion {
  space_id: string | null;
  title: string;
  tags: string[];
  reason: string;
}

export interface ShareInput {
  text?: string;
  subject?: string;
  device: string;
  client_id: string;
}

/** Absent `state` counts as ready; any value but ready/absent is not ready. */
export function attachmentReady(attachment: Pick<Attachment, 'state'>): boolean {
  return attachment.state === undefined || attachment.state === 'ready';
}

export const listNotes = (filter: NoteFilter = {}) => getJson<NotePage>('/notes', { ...filter });
export const getNote = (id: string) => getJson<Note>(`/notes/${seg(id)}`);
export const createNote = (note: NewNote) => sendJson<Note>('POST', '/notes', note);
export const patchNote = (id: string, patch: NotePatch, options: { keepalive?: boolean } = {}) =>
  sendJson<Note>('PATCH', `/notes/${seg(id)}`, patch, options);
export const deleteNote = (id: string) => sendJson<unknown>('DELETE', `/notes/${seg(id)}`);
export const moveNote = (
  id: string,
  target: { space_id: string | null; parent_id: string | null; sort_order?: number },
) => sendJson<Note>('POST', `/notes/${seg(id)}/move`, target);
export const enrich = (id: string) => sendJson<unknown>('POST', `/notes/${seg(id)}/enrich`);
export const setSource = (id: string, url: string) =>
  sendJson<Note>('PUT', `/notes/${seg(id)}/source`, { url });
export const classify = (id: string) =>
  sendJson<{ suggestions: ClassifySuggestion[] }>('POST', `/notes/${seg(id)}/classify`);
export const share = (input: ShareInput) => sendJson<Note>('POST', '/share', input);
