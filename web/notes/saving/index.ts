// The note saving engine: one `createNoteSaver` per open note, read with
// useStore; `patchWithConflictRetry` for one-off changes of a note elsewhere.
export { createNoteSaver, AUTOSAVE_MS, BODY_CACHE_MS } from './createNoteSaver';
export {
  patchWithConflictRetry,
  conflictCurrent,
  type PatchFields,
} from './patchWithConflictRetry';
export { titleToSend } from './notePatch';
export type {
  ConflictChoice,
  ConflictView,
  NoteSaver,
  NoteSaverDeps,
  NoteSaverState,
  SaveState,
} from './saveTypes';
export { whenSaved } from './saveChains';
export { ConflictDialog } from './ConflictDialog';
export { saveOpenNotes } from './openSavers';
