// A one-off change of a note that survives one concurrent edit: the PATCH is
// built from the note, and after a version conflict built again from the
// server's current record and sent once more.
import { ApiError, getNote, patchNote, type Note, type NotePatch } from '../../core/api';

export type PatchFields = Omit<NotePatch, 'version'> & { version?: number };

export interface ConflictRetryDeps {
  patch(id: string, patch: NotePatch): Promise<Note>;
  get(id: string): Promise<Note>;
}

const defaultDeps: ConflictRetryDeps = {
  patch: (id, patch) => patchNote(id, patch),
  get: getNote,
};

/** The server's record in a 409 answer, when the body carries one. */
export function conflictCurrent(error: unknown): Note | null {
  if (!(error instanceof ApiError) || error.status !== 409) return null;
  const body = error.body;
  if (!body || typeof body !== 'object') return null;
  const current = (body as { current?: unknown }).current;
  if (!current || typeof current !== 'object') return null;
  const note = current as Partial<Note>;
  return typeof note.id === 'string' && typeof note.version === 'number' ? (note as Note) : null;
}

export function isConflict(error: unknown): error is ApiError {
  return error instanceof ApiError && error.status === 409;
}

const withVersion = (note: Note, fields: PatchFields): NotePatch => ({
  ...fields,
  version: note.version,
});

export async function patchWithConflictRetry(
  note: Note,
  build: (note: Note) => PatchFields,
  deps: ConflictRetryDeps = defaultDeps,
): Promise<Note> {
  try {
    return await deps.patch(note.id, withVersion(note, build(note)));
  } catch (error) {
    if (!isConflict(error)) throw error;
    const current = conflictCurrent(error) ?? (await deps.get(note.id));
    return deps.patch(current.id, withVersion(current, build(current)));
  }
}
