import { Bookmark, FileText, Folder, StickyNote } from 'lucide-react';
import type { NoteKind } from '../../core/api';

export function KindIcon({ kind, size = 16 }: { kind: NoteKind | string; size?: number }) {
  const Icon =
    kind === 'folder'
      ? Folder
      : kind === 'clip'
        ? Bookmark
        : kind === 'memo'
          ? StickyNote
          : FileText;
  return <Icon size={size} aria-hidden="true" className="kind-icon" data-kind={kind} />;
}
