// The pure parts of saving: what a PATCH carries, how tag lists compare and
// merge, and whether a patch fits a keep-alive request.
import type { NotePatch } from '../../core/api';

export interface SavedSnapshot {
  title: string;
  body_md: string;
  tags: readonly string[];
}

export interface EditedFields {
  /** The title as sent: trimmed, or the untitled text when empty. */
  title: string;
  body: string;
  bodyDirty: boolean;
  tags: readonly string[];
}

/** Browsers refuse keep-alive bodies of more than 64 KiB; this leaves room for headers. */
export const KEEPALIVE_MAX_BYTES = 60_000;

export function sameTags(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((tag, i) => tag === b[i]);
}

/** The title the page would send for `text`. */
export function titleToSend(text: string, untitled: string): string {
  return text.trim() || untitled;
}

/** The fields that changed against the snapshot, or null when nothing did. */
export function buildPatch(
  edited: EditedFields,
  snapshot: SavedSnapshot,
  version: number,
): NotePatch | null {
  const patch: NotePatch = { version };
  let empty = true;
  if (edited.title !== snapshot.title) {
    patch.title = edited.title;
    empty = false;
  }
  if (edited.bodyDirty) {
    patch.body_md = edited.body;
    empty = false;
  }
  if (!sameTags(edited.tags, snapshot.tags)) {
    patch.tags = [...edited.tags];
    empty = false;
  }
  return empty ? null : patch;
}

/**
 * The user's tags after the server changed them too: the user's list, plus
 * what the server added, minus what the server removed.
 */
export function mergeTags(
  mine: readonly string[],
  base: readonly string[],
  server: readonly string[],
): string[] {
  const added = server.filter((t) => !base.includes(t));
  const removed = new Set(base.filter((t) => !server.includes(t)));
  const out: string[] = [];
  for (const tag of [...mine, ...added]) {
    if (!removed.has(tag) && !out.includes(tag)) out.push(tag);
  }
  return out;
}

export function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}

/** Whether the PATCH body may go out as a keep-alive request. */
export function fitsKeepalive(patch: NotePatch): boolean {
  return utf8Length(JSON.stringify(patch)) <= KEEPALIVE_MAX_BYTES;
}
