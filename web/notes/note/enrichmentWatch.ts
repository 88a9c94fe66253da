// While a clip's details are being fetched, the page reads the note again
// every 2.5 s, at most 21 times; failed reads are ignored.
import type { Note } from '../../core/api';

export const ENRICH_POLL_MS = 2500;
export const ENRICH_MAX_POLLS = 21;

export interface EnrichmentWatchOptions {
  get: () => Promise<Note>;
  /** The last answer: no longer pending, or the last poll's. */
  onFinished: (note: Note) => void;
  interval?: number;
  maxPolls?: number;
}

/** Starts watching; the answer stops it. */
export function watchEnrichment({
  get,
  onFinished,
  interval = ENRICH_POLL_MS,
  maxPolls = ENRICH_MAX_POLLS,
}: EnrichmentWatchOptions): () => void {
  let polls = 0;
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let lastAnswer: Note | null = null;
  const poll = async () => {
    polls++;
    try {
      const note = await get();
      if (stopped) return;
      lastAnswer = note;
      if (note.source?.enrich_status !== 'pending') {
        stopped = true;
        onFinished(note);
        return;
      }
    } catch {
      /* ignored: the next poll tries again */
    }
    if (stopped) return;
    if (polls >= maxPolls) {
      stopped = true;
      if (lastAnswer) onFinished(lastAnswer);
      return;
    }
    timer = setTimeout(() => void poll(), interval);
  };
  timer = setTimeout(() => void poll(), interval);
  return () => {
    stopped = true;
    clearTimeout(timer);
  };
}
