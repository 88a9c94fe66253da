// What the note page publishes on the note-change broadcast: the record
// without its heavy parts, with an excerpt and the first three ready images.
import { attachmentReady, type Note, type NoteSummary } from '../../core/api';

export function toNoteSummary(note: Note): NoteSummary {
  const rest: Partial<Note> = { ...note };
  delete rest.body_md;
  delete rest.source;
  delete rest.attachments;
  delete rest.usages;
  const { body_md, attachments } = note;
  const images = attachments
    .filter(attachmentReady)
    .slice(0, 3)
    .map((a) => ({
      id: a.id,
      thumb_url: a.thumb_url || a.url,
      width: a.width ?? null,
      height: a.height ?? null,
    }));
  return {
    ...(rest as Omit<Note, 'body_md' | 'source' | 'attachments' | 'usages'>),
    excerpt: note.excerpt || body_md.slice(0, 160),
    images,
    image_count: attachments.length,
  };
}
