// Saving pasted text with a link as a clip: create (the server finds the link
// and the app and starts fetching the details), then add the tags, then move
// it to its place. A failure names its stage and the note already created, so
// a retry continues from there instead of creating a second clip.
import { errorMessage, moveNote, share, type Note } from '../../core/api';
import { deviceName } from '../../core/platform';
import { patchWithConflictRetry } from '../../notes/saving/patchWithConflictRetry';

export type ClipStage = 'create' | 'tags' | 'move';

export class ClipSaveFailure extends Error {
  constructor(
    readonly stage: ClipStage,
    readonly note: Note | null,
    readonly cause: unknown,
  ) {
    super(errorMessage(cause));
    this.name = 'ClipSaveFailure';
  }
}

export interface ClipPlace {
  space_id: string;
  parent_id: string | null;
}

export interface SaveLinkInput {
  text: string;
  clientId: string;
  tags?: readonly string[];
  place?: ClipPlace | null;
  /** The note an earlier attempt created. */
  created?: Note | null;
}

export async function saveLinkAsClip(input: SaveLinkInput): Promise<Note> {
  let note = input.created ?? null;
  if (!note) {
    try {
      note = await share({
        text: input.text.trim(),
        device: deviceName(),
        client_id: input.clientId,
      });
    } catch (error) {
      throw new ClipSaveFailure('create', null, error);
    }
  }
  const wanted = input.tags ?? [];
  const missing = (n: Note) =>
    wanted.filter((t, i) => !n.tags.includes(t) && wanted.indexOf(t) === i);
  if (missing(note).length) {
    const created = note;
    try {
      note = await patchWithConflictRetry(note, (current) => ({
        tags: [...current.tags, ...missing(current)],
      }));
    } catch (error) {
      throw new ClipSaveFailure('tags', created, error);
    }
  }
  const place = input.place;
  if (place && (note.space_id !== place.space_id || note.parent_id !== place.parent_id)) {
    const tagged = note;
    try {
      note = await moveNote(note.id, { space_id: place.space_id, parent_id: place.parent_id });
    } catch (error) {
      throw new ClipSaveFailure('move', tagged, error);
    }
  }
  return note;
}
