// The saving engine of one open note: it holds what the page edits, saves by
// itself 1.2 s after the last edit, one save at a time, merges a newer server
// version when the edits do not collide, locks the page for the conflict
// dialog when they do, and after the page is left turns edits it cannot save
// into a rescue copy in the memo outbox. Plain TypeScript: the page reads it
// with useStore and calls its functions.
import {
  errorMessage,
  NetworkError,
  type Attachment,
  type Note,
  type NotePatch,
} from '../../core/api';
import { outboxRecord } from '../../capture/outbox/outboxRecord';
import { createStore } from '../../core/store';
import { displayUrl } from '../../editor/render/attachmentRefs';
import { translate } from '../../i18n/core';
import { defaultSaverDeps } from './defaultSaverDeps';
import { trackOpenSaver } from './openSavers';
import {
  buildPatch,
  fitsKeepalive,
  mergeTags,
  sameTags,
  titleToSend,
  type SavedSnapshot,
} from './notePatch';
import { conflictCurrent, isConflict } from './patchWithConflictRetry';
import { chainSave, startSaveIfIdle } from './saveChains';
import type {
  ConflictChoice,
  ConflictView,
  NoteSaver,
  NoteSaverDeps,
  NoteSaverState,
  SaveState,
} from './saveTypes';

export const AUTOSAVE_MS = 1200;
export const BODY_CACHE_MS = 250;
export const RESAVE_MS = 400;
/** Merges tried for one save before the user is asked. */
export const MAX_MERGES = 3;

interface AttachedEditor {
  generation: number;
  markdown: () => string;
  /** The body the editor was built from, and how the editor writes it back. */
  builtFrom: string;
  baseline: string;
}

const snapshotOf = (note: Note): SavedSnapshot => ({
  title: note.title,
  body_md: note.body_md,
  tags: [...note.tags],
});

const untitled = () => translate('note.untitled');

export function createNoteSaver(initial: Note, overrides: Partial<NoteSaverDeps> = {}): NoteSaver {
  const deps: NoteSaverDeps = { ...defaultSaverDeps(), ...overrides };
  // Rescue copies belong to the account the note was opened under, even when
  // the session has ended by the time they are written.
  const owner = deps.owner();

  let note = initial;
  let title = initial.title;
  let tags: readonly string[] = [...initial.tags];
  let snapshot = snapshotOf(initial);
  let body = initial.body_md;
  let bodyDirty = false;
  // The body the server last confirmed from a save; the server may store it
  // in another form, and the same text again is no edit.
  let confirmedBody: string | null = null;
  let edits = 0;
  let saveState: SaveState = 'clean';
  let errorText: string | null = null;
  let offline = false;
  let conflict: ConflictView | null = null;
  let generation = 0;
  let editor: AttachedEditor | null = null;
  const attachments = new Map<string, string>();
  let left = false;
  let rescued = false;
  let disposed = false;
  let saveTimer: ReturnType<typeof setTimeout> | undefined;
  let cacheTimer: ReturnType<typeof setTimeout> | undefined;
  let keepBothId: string | null = null;
  let leaving: Promise<void> | null = null;

  const current = (): NoteSaverState => ({
    note,
    title,
    tags,
    body,
    generation,
    saveState,
    errorText,
    offline,
    locked: conflict !== null,
    conflict,
    attachments: new Map(attachments),
  });
  const store = createStore<NoteSaverState>(current());
  const publish = () => store.set(current());

  const addAttachments = (list: readonly Attachment[] | undefined) => {
    for (const a of list ?? []) attachments.set(a.id, displayUrl(a));
  };
  addAttachments(initial.attachments);
  publish();

  const sentTitle = () => titleToSend(title, untitled());
  const snapshotTitle = () => titleToSend(snapshot.title, untitled());

  /** Whether `md` is a change of the body the server last confirmed. */
  const differsFromSaved = (md: string) => {
    if (md === snapshot.body_md || md === confirmedBody) return false;
    // The editor's own rewrite of the body it was built from is no edit.
    return !(editor && editor.builtFrom === snapshot.body_md && md === editor.baseline);
  };

  /** Copies the current editor's Markdown into the body cache. */
  const takeMarkdown = () => {
    if (!editor || editor.generation !== generation) return;
    const md = editor.markdown();
    const changed = md !== body;
    body = md;
    bodyDirty = differsFromSaved(md);
    if (bodyDirty && changed && !conflict) saveState = 'dirty';
  };

  const currentPatch = (): NotePatch | null => {
    const sent = sentTitle();
    const patch = buildPatch(
      {
        // A title left as it was is not sent, even where the stored one is empty.
        title: sent === snapshotTitle() ? snapshot.title : sent,
        body,
        bodyDirty,
        tags,
      },
      snapshot,
      note.version,
    );
    return patch;
  };

  const stopTimers = () => {
    clearTimeout(saveTimer);
    clearTimeout(cacheTimer);
    saveTimer = cacheTimer = undefined;
  };

  const newGeneration = () => {
    generation++;
    editor = null;
    clearTimeout(cacheTimer);
    cacheTimer = undefined;
  };

  const scheduleSave = (delay: number) => {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(() => {
      saveTimer = undefined;
      void saveNow();
    }, delay);
  };

  const accepting = () => !conflict && !left && !disposed;

  const edited = () => {
    edits++;
    if (!conflict) saveState = 'dirty';
    scheduleSave(AUTOSAVE_MS);
    publish();
  };

  const adopt = (server: Note) => {
    addAttachments(server.attachments);
    snapshot = snapshotOf(server);
    body = server.body_md;
    bodyDirty = false;
    confirmedBody = null;
    conflict = null;
    title = server.title;
    tags = [...server.tags];
    note = server;
    deps.published(server);
    newGeneration();
  };

  /** Keeps the page's edits as a new inbox note in the memo outbox. */
  const writeRescue = async (why: 'conflict' | 'error', error?: unknown) => {
    if (rescued) return;
    rescued = true;
    stopTimers();
    const copy = translate('note.rescue.titleSuffix', { title: sentTitle() });
    const record = outboxRecord(
      {
        kind: note.kind === 'folder' ? 'doc' : note.kind,
        title: copy,
        body_md: bodyDirty ? body : snapshot.body_md,
        tags: [...tags],
        status: 'inbox',
      },
      deps.newClientId(),
      deps.now(),
      owner,
    );
    try {
      await deps.rescue(record);
    } catch (storeError) {
      // Not even the device could keep it: say so rather than claim a copy.
      rescued = false;
      deps.toast({ text: errorMessage(storeError), tone: 'error' });
      return;
    }
    const original = snapshotTitle();
    deps.toast({
      tone: 'error',
      text:
        why === 'conflict'
          ? translate('note.rescue.conflict', { title: original, copy })
          : translate('note.rescue.error', {
              error: errorMessage(error),
              title: original,
              copy,
            }),
    });
  };

  const failed = async (error: unknown) => {
    if (left) {
      await writeRescue('error', error);
      return;
    }
    saveState = 'error';
    errorText = errorMessage(error);
    offline = error instanceof NetworkError;
    publish();
  };

  const succeeded = (answer: Note, patch: NotePatch, seenEdits: number) => {
    snapshot = snapshotOf(answer);
    if (patch.body_md !== undefined) confirmedBody = patch.body_md;
    note = answer;
    addAttachments(answer.attachments);
    errorText = null;
    offline = false;
    deps.published(answer);
    // The sidebar's tag list, the tag filter of search and the tag counts come
    // from the workspace store, which otherwise would not hear of the change.
    if (patch.tags !== undefined) deps.refreshWorkspace();
    if (edits === seenEdits) {
      bodyDirty = false;
      saveState = 'saved';
    } else if (!left && !disposed) {
      scheduleSave(RESAVE_MS);
    }
    publish();
  };

  /** The server's record after a 409: from the answer, else read again. */
  const serverAfterConflict = async (error: unknown): Promise<Note> =>
    conflictCurrent(error) ?? (await deps.get(note.id));

  const mergeServerRecord = (server: Note): boolean => {
    takeMarkdown();
    // The same text on both sides (an answer lost on the way back) is no collision.
    if (server.body_md !== snapshot.body_md && server.body_md !== body && bodyDirty) return false;
    const titleChanged = sentTitle() !== snapshotTitle();
    const tagsChanged = !sameTags(tags, snapshot.tags);
    if (server.body_md !== snapshot.body_md) {
      if (server.body_md !== body) {
        body = server.body_md;
        newGeneration();
      }
      bodyDirty = false;
    }
    if (!titleChanged && server.title !== snapshot.title) title = server.title;
    if (!sameTags(server.tags, snapshot.tags)) {
      tags = tagsChanged ? mergeTags(tags, snapshot.tags, server.tags) : [...server.tags];
    }
    snapshot = snapshotOf(server);
    confirmedBody = null;
    addAttachments(server.attachments);
    note = titleChanged ? { ...server, title: sentTitle() } : server;
    deps.published(note);
    publish();
    return true;
  };

  const save = async (keepalive: boolean): Promise<void> => {
    if (conflict || rescued || (disposed && !left)) return;
    takeMarkdown();
    let patch = currentPatch();
    if (!patch) {
      if (saveState === 'saving' || saveState === 'dirty') saveState = 'saved';
      publish();
      return;
    }
    const seenEdits = edits;
    saveState = 'saving';
    publish();
    let merges = 0;
    for (;;) {
      try {
        const answer = await deps.patch(note.id, patch, { keepalive });
        succeeded(answer, patch, seenEdits);
        return;
      } catch (error) {
        if (!isConflict(error)) {
          await failed(error);
          return;
        }
        let server: Note;
        try {
          server = await serverAfterConflict(error);
        } catch (readError) {
          await failed(readError);
          return;
        }
        if (merges < MAX_MERGES && mergeServerRecord(server)) {
          merges++;
          keepalive = false;
          const next = currentPatch();
          if (!next) {
            if (edits === seenEdits) saveState = 'saved';
            publish();
            return;
          }
          patch = next;
          continue;
        }
        if (left) {
          await writeRescue('conflict');
          return;
        }
        conflict = { server, busy: false, error: null };
        saveState = 'conflict';
        clearTimeout(saveTimer);
        publish();
        return;
      }
    }
  };

  const enqueue = (keepalive: boolean): Promise<void> =>
    chainSave(initial.id, () => save(keepalive));

  const saveNow = (): Promise<void> => {
    clearTimeout(saveTimer);
    saveTimer = undefined;
    return enqueue(false);
  };

  const setChoice = (change: Partial<ConflictView>) => {
    if (conflict) conflict = { ...conflict, ...change };
    publish();
  };

  const keepBoth = async (current: ConflictView) => {
    setChoice({ busy: true, error: null });
    const copyTitle = translate('note.conflict.copySuffix', { title: sentTitle() });
    // One id for every attempt at this copy, so a retry after a lost answer
    // does not make a second one.
    keepBothId ??= deps.newClientId();
    try {
      const copy = await deps.create({
        kind: note.kind === 'folder' ? 'doc' : note.kind,
        title: copyTitle,
        body_md: body,
        tags: [...tags],
        status: note.status === 'inbox' ? 'inbox' : 'filed',
        space_id: note.space_id,
        parent_id: note.parent_id,
        client_id: keepBothId,
      });
      keepBothId = null;
      const server = conflict?.server ?? current.server;
      adopt(server);
      saveState = 'clean';
      publish();
      deps.refreshWorkspace();
      deps.toast({
        text: translate('note.conflict.copySaved'),
        action: {
          label: translate('note.conflict.openCopy'),
          run: () =>
            deps.navigate(
              copy.space_id
                ? `/space/${encodeURIComponent(copy.space_id)}/${encodeURIComponent(copy.id)}`
                : `/note/${encodeURIComponent(copy.id)}`,
            ),
        },
      });
    } catch (error) {
      setChoice({
        busy: false,
        error: translate('note.conflict.copyFailed', { error: errorMessage(error) }),
      });
    }
  };

  const keepMine = async (current: ConflictView) => {
    setChoice({ busy: true, error: null });
    const patch: NotePatch = {
      title: sentTitle(),
      body_md: body,
      tags: [...tags],
      version: current.server.version,
    };
    try {
      const answer = await deps.patch(note.id, patch, {});
      snapshot = snapshotOf(answer);
      confirmedBody = patch.body_md ?? null;
      note = answer;
      addAttachments(answer.attachments);
      bodyDirty = false;
      conflict = null;
      saveState = 'saved';
      errorText = null;
      offline = false;
      deps.published(answer);
      publish();
      deps.toast({ text: translate('note.conflict.keptMine') });
    } catch (error) {
      let failure = error;
      if (isConflict(error)) {
        try {
          const server = await serverAfterConflict(error);
          setChoice({ server, busy: false, error: null });
          return;
        } catch (readError) {
          failure = readError;
        }
      }
      setChoice({
        busy: false,
        error: translate('note.conflict.saveFailed', { error: errorMessage(failure) }),
      });
    }
  };

  const resolveConflict = async (choice: ConflictChoice): Promise<void> => {
    const current = conflict;
    if (!current || current.busy || left || disposed) return;
    if (choice === 'useServer') {
      adopt(current.server);
      saveState = 'clean';
      publish();
    } else if (choice === 'keepBoth') {
      await keepBoth(current);
    } else {
      await keepMine(current);
    }
  };

  const pageHidden = () => {
    if (!accepting()) return;
    takeMarkdown();
    const patch = currentPatch();
    if (!patch) return;
    // A keep-alive PATCH beside a running save would carry the same version;
    // and one that is too big would be refused by the browser.
    clearTimeout(saveTimer);
    saveTimer = undefined;
    // Started at once, inside the event: the page may be gone after it.
    if (!fitsKeepalive(patch) || !startSaveIfIdle(initial.id, () => save(true))) void saveNow();
  };

  const onVisibility = () => {
    if (document.visibilityState === 'hidden' && accepting()) void saveNow();
  };
  const onOnline = () => {
    if (saveState === 'error' && accepting()) void saveNow();
  };
  let removeListeners = () => {};
  if (deps.listen) {
    window.addEventListener('pagehide', pageHidden);
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('online', onOnline);
    removeListeners = () => {
      window.removeEventListener('pagehide', pageHidden);
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('online', onOnline);
      removeListeners = () => {};
    };
  }

  let untrack = () => {};
  const saver: NoteSaver = {
    subscribe: store.subscribe,
    getSnapshot: store.getSnapshot,
    setTitle(text) {
      if (!accepting() || text === title) return;
      title = text;
      edited();
    },
    setTags(list) {
      if (!accepting() || sameTags(list, tags)) return;
      tags = [...list];
      edited();
    },
    applySuggestion(change) {
      if (!accepting()) return;
      if (change.title !== undefined) title = change.title;
      if (change.tags !== undefined) tags = [...change.tags];
      edited();
    },
    attachEditor(gen, markdown) {
      if (gen !== generation || disposed) return () => {};
      const attached: AttachedEditor = {
        generation: gen,
        markdown,
        builtFrom: body,
        baseline: markdown(),
      };
      editor = attached;
      return () => {
        if (editor !== attached) return;
        // Only the editor of the current generation may write the cache on its
        // way out: one replaced by a rebuild holds text that is no longer wanted.
        if (attached.generation === generation && !disposed) {
          takeMarkdown();
          publish();
        }
        editor = null;
      };
    },
    bodyChanged(gen) {
      if (gen !== generation || !accepting()) return;
      edits++;
      clearTimeout(cacheTimer);
      cacheTimer = setTimeout(() => {
        cacheTimer = undefined;
        takeMarkdown();
        publish();
      }, BODY_CACHE_MS);
      scheduleSave(AUTOSAVE_MS);
    },
    addAttachment(attachment) {
      addAttachments([attachment]);
      publish();
    },
    saveNow,
    mergeServerRecord,
    resolveConflict,
    leave() {
      if (leaving) return leaving;
      takeMarkdown();
      left = true;
      stopTimers();
      removeListeners();
      publish();
      if (conflict) {
        leaving = writeRescue('conflict');
      } else {
        // Queued behind a running save; a failure of either ends in a rescue copy.
        leaving = enqueue(false);
      }
      return leaving;
    },
    pageHidden,
    dispose() {
      disposed = true;
      untrack();
      stopTimers();
      removeListeners();
      editor = null;
    },
  };
  untrack = trackOpenSaver(saver);
  return saver;
}
