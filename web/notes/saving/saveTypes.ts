// The saving engine's public shape: what the note page reads (the snapshot)
// and the calls it makes (edits, save now, leave, the conflict choices).
import type { Attachment, NewNote, Note, NotePatch } from '../../core/api';
import type { Toast } from '../../core/frame/toasts';
import type { ReadableStore } from '../../core/store';
import type { OutboxOwner, OutboxRecord } from '../../capture/outbox/outboxRecord';

export type SaveState = 'clean' | 'dirty' | 'saving' | 'saved' | 'error' | 'conflict';

/** The conflict dialog's content while the server's version could not be merged. */
export interface ConflictView {
  server: Note;
  /** A choice is running: all three buttons are disabled. */
  busy: boolean;
  /** The failure of the last choice, shown in the dialog. */
  error: string | null;
}

export interface NoteSaverState {
  /** The record as last received, with the user's title while it is changed. */
  note: Note;
  title: string;
  tags: readonly string[];
  /** The body cache: the latest Markdown taken from the editor (stored form). */
  body: string;
  /** Changing it means: rebuild the editor from `body`. */
  generation: number;
  saveState: SaveState;
  errorText: string | null;
  /** The last failure was no answer at all. */
  offline: boolean;
  /** Title and body are read-only and nothing is saved. */
  locked: boolean;
  conflict: ConflictView | null;
  /** Attachment id → display URL. */
  attachments: ReadonlyMap<string, string>;
}

export type ConflictChoice = 'useServer' | 'keepBoth' | 'keepMine';

export interface NoteSaver extends ReadableStore<NoteSaverState> {
  setTitle(text: string): void;
  setTags(tags: readonly string[]): void;
  /** An applied suggestion: changes title and/or tags as one edit. */
  applySuggestion(change: { title?: string; tags?: readonly string[] }): void;
  /**
   * The editor of `generation` is built and shows `body`; `markdown` answers
   * its current content in stored form. The returned detach must be called
   * when that editor goes away.
   */
  attachEditor(generation: number, markdown: () => string): () => void;
  /** The editor of `generation` reports a change. */
  bodyChanged(generation: number): void;
  addAttachment(attachment: Attachment): void;
  /** Stops the save timer, queues a save behind the running one, resolves when it is done. */
  saveNow(): Promise<void>;
  /** Merges a newer server record; answers whether it merged. */
  mergeServerRecord(server: Note): boolean;
  resolveConflict(choice: ConflictChoice): Promise<void>;
  /** The page stops showing the note; edits that cannot be saved become a rescue copy. */
  leave(): Promise<void>;
  /** The window or tab goes away (pagehide). */
  pageHidden(): void;
  /** Removes timers and listeners; the page calls it after leave. */
  dispose(): void;
}

export interface NoteSaverDeps {
  patch(id: string, patch: NotePatch, options: { keepalive?: boolean }): Promise<Note>;
  get(id: string): Promise<Note>;
  create(note: NewNote): Promise<Note>;
  /** Stores a rescue copy in the memo outbox and flushes it. */
  rescue(record: OutboxRecord): Promise<void>;
  newClientId(): string;
  now(): Date;
  /** The account the note was opened under; rescue copies wait for it. */
  owner(): OutboxOwner | null;
  /** The note-change broadcast. */
  published(note: Note): void;
  refreshWorkspace(): void;
  toast(toast: Toast): void;
  navigate(path: string): void;
  /** Listen to pagehide, visibility and online on the page (off in unit tests). */
  listen: boolean;
}
