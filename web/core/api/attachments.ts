// Images of notes: the multipart upload and the full-size download's address.
import { buildUrl, request, seg } from './client';
import { token } from '../session';
import type { Attachment } from './notes';

export async function upload(file: Blob, fileName: string, noteId?: string): Promise<Attachment> {
  const form = new FormData();
  form.append('file', file, fileName);
  if (noteId) form.append('note_id', noteId);
  return (await request<Attachment>('/attachments', { method: 'POST', body: form })).data;
}

export function originalImageUrl(id: string): string {
  return buildUrl(`/attachments/${seg(id)}`, { v: 'orig' });
}

/** The full-size download sends only the bearer token. */
export function originalImageHeaders(): Record<string, string> {
  const bearer = token();
  return bearer ? { Authorization: `Bearer ${bearer}` } : {};
}
