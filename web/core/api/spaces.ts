// Spaces, their trees and images, and the tag list.
import { getJson, sendJson, seg } from './client';
import type { Attachment } from './notes';

export interface Space {
  id: string;
  name: string;
  description: string;
  note_count: number;
}

export interface TreeNode {
  id: string;
  kind: 'folder' | 'doc' | 'clip' | 'memo';
  title: string;
  children: TreeNode[];
}

export interface Tag {
  name: string;
  count: number;
}

export interface GalleryImage extends Attachment {
  note_id: string;
  note_title: string;
}

export interface GalleryPage {
  items: GalleryImage[];
  next_cursor?: string | null;
}

export const listSpaces = () => getJson<Space[]>('/spaces');
export const createSpace = (name: string) => sendJson<Space>('POST', '/spaces', { name });
export const patchSpace = (id: string, name: string) =>
  sendJson<unknown>('PATCH', `/spaces/${seg(id)}`, { name });
export const deleteSpace = (id: string) => sendJson<unknown>('DELETE', `/spaces/${seg(id)}`);
export const tree = (id: string) => getJson<TreeNode[]>(`/spaces/${seg(id)}/tree`);
export const spaceImages = (id: string, cursor?: string | null) =>
  getJson<GalleryPage>(`/spaces/${seg(id)}/images`, { cursor, limit: 60 });
export const tags = () => getJson<Tag[]>('/tags');
