import type { Note, NoteStatus } from '../../core/api';

/**
 * Where "unarchive" puts a note: back into its space, or into the inbox when
 * it has none ("filed" without a space would be in neither the inbox nor any
 * tree).
 */
export function unarchiveStatus(note: Pick<Note, 'space_id'>): NoteStatus {
  return note.space_id ? 'filed' : 'inbox';
}
