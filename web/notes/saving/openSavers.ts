// The notes open for editing right now, so that something about to end the
// page from outside (the shell's restart into an update) can save what is
// still waiting for its autosave.
import type { NoteSaver } from './saveTypes';

const open = new Set<Pick<NoteSaver, 'saveNow'>>();

/** Counts the saver as open; call the answer when it is disposed. */
export function trackOpenSaver(saver: Pick<NoteSaver, 'saveNow'>): () => void {
  open.add(saver);
  return () => open.delete(saver);
}

/**
 * Saves every open note now and waits for it, at most `timeoutMs`: a save that
 * hangs must not keep the user from restarting.
 */
export async function saveOpenNotes(timeoutMs = 3000): Promise<void> {
  if (open.size === 0) return;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, timeoutMs);
  });
  const saves = Promise.allSettled([...open].map((saver) => saver.saveNow())).then(() => {});
  await Promise.race([saves, timeout]);
  clearTimeout(timer);
}
