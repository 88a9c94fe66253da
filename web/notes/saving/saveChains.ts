// One save chain per note id, shared by every saving engine of that note: a
// page left with its last save still running and the same note opened again
// must not send two PATCHes of one note at once.

interface Chain {
  tail: Promise<void>;
  pending: number;
}

const chains = new Map<string, Chain>();

/** Runs `job` after every save of the note queued before it. */
export function chainSave(noteId: string, job: () => Promise<void>): Promise<void> {
  const chain = chains.get(noteId) ?? { tail: Promise.resolve(), pending: 0 };
  chains.set(noteId, chain);
  chain.pending++;
  const run = chain.tail
    .then(job)
    .catch(() => {})
    .finally(() => {
      chain.pending--;
      if (chain.pending === 0 && chains.get(noteId) === chain) chains.delete(noteId);
    });
  chain.tail = run;
  return run;
}

/** Starts `job` now, when nothing is queued for the note (a keep-alive on page hide). */
export function startSaveIfIdle(noteId: string, job: () => Promise<void>): boolean {
  if (savesPending(noteId)) return false;
  void chainSave(noteId, job);
  return true;
}

export function savesPending(noteId: string): boolean {
  return (chains.get(noteId)?.pending ?? 0) > 0;
}

/** Resolves when the saves queued so far for the note are done; the note page reads after it. */
export function whenSaved(noteId: string): Promise<void> {
  return chains.get(noteId)?.tail ?? Promise.resolve();
}
