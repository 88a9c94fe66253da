// The note-change broadcast: the note page publishes a note's summary after
// each load and save; lists and the doc tree update their copy in place.
import type { NoteSummary } from '../core/api';

export type NoteChangeHandler = (summary: NoteSummary) => void;

const handlers = new Set<NoteChangeHandler>();

/** Hands the summary to every current subscriber, synchronously. */
export function publishNoteChange(summary: NoteSummary): void {
  for (const handler of [...handlers]) handler(summary);
}

export function subscribeNoteChanges(handler: NoteChangeHandler): () => void {
  handlers.add(handler);
  return () => {
    handlers.delete(handler);
  };
}
