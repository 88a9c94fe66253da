// The client id of a create attempt. A retry of the same content keeps the id,
// so when the server created the note but the answer was lost, the retry is
// recognised instead of making a second note. Any change of the content, a
// success or a refusal starts over with a fresh id.
import { newClientId } from '../outbox/clientId';

export interface AttemptKeeper {
  /** The id for sending `content` now. */
  idFor(content: string): string;
  /** The attempt ended for good (success or refusal). */
  reset(): void;
}

export function attemptKeeper(fresh: () => string = newClientId): AttemptKeeper {
  let last: { content: string; id: string } | null = null;
  return {
    idFor(content) {
      if (!last || last.content !== content) last = { content, id: fresh() };
      return last.id;
    },
    reset() {
      last = null;
    },
  };
}

/** What identifies the content of an attempt: text, tags and the images' keys. */
export function attemptContent(
  text: string,
  tags: readonly string[],
  imageKeys: readonly string[],
): string {
  return JSON.stringify([text.trim(), tags, imageKeys]);
}
