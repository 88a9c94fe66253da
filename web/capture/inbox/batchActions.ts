// What each inbox action does to one note. Tag and archive go through the
// patch with conflict retry, so a change made elsewhere meanwhile is kept.
import { deleteNote, moveNote, type Note, type NoteSummary } from '../../core/api';
import { patchWithConflictRetry } from '../../notes/saving/patchWithConflictRetry';
import type { Location } from '../../notes/move/location';
import { withChosenTags } from './inboxRules';

/**
 * The patch helper reads only the id, version and tags of the note it starts
 * from (it builds every later attempt from the server's record), which a
 * summary has.
 */
function patchable(summary: NoteSummary): Note {
  return { ...summary, body_md: '', source: null, attachments: [], usages: [] };
}

export const moveOne = (note: NoteSummary, to: Location) =>
  moveNote(note.id, { space_id: to.space_id, parent_id: to.parent_id });

export const tagOne = (note: NoteSummary, chosen: readonly string[]) =>
  patchWithConflictRetry(patchable(note), (current) => ({
    tags: withChosenTags(current.tags, chosen),
  }));

export const archiveOne = (note: NoteSummary) =>
  patchWithConflictRetry(patchable(note), () => ({ status: 'archived' }));

/** Without `purge` the server moves the note to the trash. */
export const trashOne = (note: NoteSummary) => deleteNote(note.id);

/** The undo of archive and trash: the note goes back to the inbox. */
export const restoreOne = (note: NoteSummary) =>
  patchWithConflictRetry(patchable(note), () => ({ status: 'inbox' }));
