// The upload queue of the whole UI: tasks in the order added, at most two
// sending at a time, each with its progress; it outlives the files screen
// (the panel shows it again on return) but not the session.
import type { FileItem } from '../../core/api';
import { createStore, readOnly, type ReadableStore } from '../../core/store';
import { translate } from '../../i18n/core';

export type UploadState = 'queued' | 'uploading' | 'done' | 'failed';

export interface UploadTask {
  key: string;
  file: Blob;
  name: string;
  size: number;
  folderId: string | null;
  folderName: string;
  sent: number;
  state: UploadState;
  error?: string;
  result?: FileItem | null;
}

export type UploadOutcome =
  | { kind: 'done'; result: FileItem | null }
  | { kind: 'failed'; error: Error }
  | { kind: 'aborted' };

export interface RunningUpload {
  outcome: Promise<UploadOutcome>;
  abort(): void;
}

export type SendUpload = (task: UploadTask, onProgress: (sent: number) => void) => RunningUpload;

export const MAX_IN_FLIGHT = 2;

export interface UploadQueue {
  tasks: ReadableStore<readonly UploadTask[]>;
  add(
    files: readonly File[] | readonly Blob[],
    folderId: string | null,
    folderName: string,
  ): string[];
  retry(key: string): void;
  /** Cancel for a queued or sending task, remove for a failed one. */
  remove(key: string): void;
  clear(): void;
  /** Aborts everything and empties the queue (sign-out, a 401). */
  drop(): void;
  onUploaded(listener: (task: UploadTask) => void): () => void;
}

export function createUploadQueue(send: SendUpload): UploadQueue {
  const store = createStore<readonly UploadTask[]>([]);
  const running = new Map<string, RunningUpload>();
  const uploaded = new Set<(task: UploadTask) => void>();
  let counter = 0;

  const find = (key: string) => store.getSnapshot().find((t) => t.key === key);
  const change = (key: string, patch: Partial<UploadTask>) =>
    store.update((tasks) => tasks.map((t) => (t.key === key ? { ...t, ...patch } : t)));

  const finish = (key: string, outcome: UploadOutcome) => {
    running.delete(key);
    // A cancelled or dropped task has already left the list: nothing to mark.
    const task = find(key);
    if (task && task.state === 'uploading' && outcome.kind !== 'aborted') {
      if (outcome.kind === 'done') {
        change(key, { state: 'done', sent: task.size, result: outcome.result });
        const done = find(key);
        if (done) for (const listener of [...uploaded]) listener(done);
      } else {
        change(key, {
          state: 'failed',
          error: outcome.error.message || translate('files.upload.failedRetry'),
        });
      }
    }
    pump();
  };

  const start = (task: UploadTask) => {
    change(task.key, { state: 'uploading', sent: 0, error: undefined });
    const request = send(find(task.key) ?? task, (sent) => {
      if (find(task.key)?.state === 'uploading') change(task.key, { sent });
    });
    running.set(task.key, request);
    request.outcome.then(
      (outcome) => finish(task.key, outcome),
      (error: unknown) => finish(task.key, { kind: 'failed', error: toError(error) }),
    );
  };

  const pump = () => {
    for (;;) {
      const tasks = store.getSnapshot();
      if (tasks.filter((t) => t.state === 'uploading').length >= MAX_IN_FLIGHT) return;
      const next = tasks.find((t) => t.state === 'queued');
      if (!next) return;
      start(next);
    }
  };

  return {
    tasks: readOnly(store),
    add(files, folderId, folderName) {
      const added: UploadTask[] = [...files].map((file) => ({
        key: `u${++counter}`,
        file,
        name: ('name' in file && file.name) || translate('files.untitled'),
        size: file.size,
        folderId,
        folderName,
        sent: 0,
        state: 'queued',
      }));
      if (added.length === 0) return [];
      store.update((tasks) => [...tasks, ...added]);
      pump();
      return added.map((t) => t.key);
    },
    retry(key) {
      if (find(key)?.state !== 'failed') return;
      change(key, { state: 'queued', sent: 0, error: undefined });
      pump();
    },
    remove(key) {
      // Leave the list before aborting: the abort reports at once, and a
      // handler that still found the task would mark it failed.
      store.update((tasks) => tasks.filter((t) => t.key !== key));
      const request = running.get(key);
      running.delete(key);
      request?.abort();
      pump();
    },
    clear() {
      store.update((tasks) => tasks.filter((t) => t.state !== 'done' && t.state !== 'failed'));
    },
    drop() {
      store.set([]);
      const requests = [...running.values()];
      running.clear();
      for (const request of requests) request.abort();
    },
    onUploaded(listener) {
      uploaded.add(listener);
      return () => {
        uploaded.delete(listener);
      };
    },
  };
}

function toError(error: unknown): Error {
  return error instanceof Error ? error : new Error(String(error));
}
