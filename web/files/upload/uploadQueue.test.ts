import { describe, expect, it } from 'vitest';
import { ApiError } from '../../core/api';
import { createUploadQueue, type UploadOutcome, type UploadTask } from './uploadQueue';
import { uploadOutcome } from './uploadRequest';
import { importableLink } from './importLink';

/** A send that the test finishes by hand; abort reports at once, as XHR does. */
function fakeSend() {
  const open = new Map<
    string,
    { resolve: (o: UploadOutcome) => void; progress: (n: number) => void }
  >();
  const started: string[] = [];
  const send = (task: UploadTask, onProgress: (n: number) => void) => {
    started.push(task.name);
    let resolve!: (o: UploadOutcome) => void;
    const outcome = new Promise<UploadOutcome>((r) => (resolve = r));
    open.set(task.name, { resolve, progress: onProgress });
    return {
      outcome,
      abort: () => {
        open.delete(task.name);
        resolve({ kind: 'aborted' });
      },
    };
  };
  const finish = async (name: string, outcome: UploadOutcome) => {
    open.get(name)!.resolve(outcome);
    open.delete(name);
    await Promise.resolve();
    await Promise.resolve();
  };
  return { send, started, open, finish };
}

const file = (name: string, size = 10) => new File([new Uint8Array(size)], name);
const states = (tasks: readonly UploadTask[]) => tasks.map((t) => `${t.name}:${t.state}`);
const done: UploadOutcome = { kind: 'done', result: null };

describe('upload queue', () => {
  it('keeps two in flight and starts the rest in the order added', async () => {
    const f = fakeSend();
    const q = createUploadQueue(f.send);
    const keys = q.add(
      ['a', 'b', 'c', 'd', 'e'].map((n) => file(n)),
      null,
      'All files',
    );
    expect(keys).toEqual(['u1', 'u2', 'u3', 'u4', 'u5']);
    expect(f.started).toEqual(['a', 'b']);
    await f.finish('b', done);
    expect(f.started).toEqual(['a', 'b', 'c']);
    await f.finish('a', { kind: 'failed', error: new Error('boom') });
    await f.finish('c', done);
    expect(f.started).toEqual(['a', 'b', 'c', 'd', 'e']);
    expect(states(q.tasks.getSnapshot())).toEqual([
      'a:failed',
      'b:done',
      'c:done',
      'd:uploading',
      'e:uploading',
    ]);
    expect(q.tasks.getSnapshot().filter((t) => t.state === 'uploading')).toHaveLength(2);
  });

  it('reports progress, and tells done-listeners with the server record', async () => {
    const f = fakeSend();
    const q = createUploadQueue(f.send);
    const seen: string[] = [];
    const stop = q.onUploaded((t) => seen.push(`${t.name} ${t.result?.id} ${t.sent}`));
    q.add([file('a', 100)], 'f1', 'Docs');
    f.open.get('a')!.progress(40);
    expect(q.tasks.getSnapshot()[0]).toMatchObject({
      sent: 40,
      state: 'uploading',
      folderId: 'f1',
    });
    await f.finish('a', { kind: 'done', result: { id: 'x1' } as never });
    expect(seen).toEqual(['a x1 100']);
    stop();
  });

  it('cancels a waiting task without sending it, and a running one without marking it', async () => {
    const f = fakeSend();
    const q = createUploadQueue(f.send);
    q.add([file('a'), file('b'), file('c'), file('d')], null, 'All files');
    q.remove('u3'); // waiting
    q.remove('u1'); // running: aborts, leaves at once, the next waiting one starts
    await Promise.resolve();
    await Promise.resolve();
    expect(f.started).toEqual(['a', 'b', 'd']);
    expect(states(q.tasks.getSnapshot())).toEqual(['b:uploading', 'd:uploading']);
  });

  it('retries a failed task from 0 in its own place, before later tasks', async () => {
    const f = fakeSend();
    const q = createUploadQueue(f.send);
    q.add([file('a'), file('b')], null, 'All files');
    f.open.get('a')!.progress(7);
    await f.finish('a', { kind: 'failed', error: new Error('') });
    expect(q.tasks.getSnapshot()[0]).toMatchObject({
      state: 'failed',
      error: 'Upload failed. Please try again.',
    });
    q.add([file('c')], null, 'All files'); // takes the free slot
    q.add([file('d')], null, 'All files'); // waits
    q.retry('u1');
    expect(q.tasks.getSnapshot()[0]).toMatchObject({ state: 'queued', sent: 0, error: undefined });
    await f.finish('b', done);
    expect(f.started).toEqual(['a', 'b', 'c', 'a']);
  });

  it('clear drops finished and failed tasks only; drop aborts everything', async () => {
    const f = fakeSend();
    const q = createUploadQueue(f.send);
    q.add([file('a'), file('b'), file('c')], null, 'All files');
    await f.finish('a', done);
    await f.finish('b', { kind: 'failed', error: new Error('x') });
    q.clear();
    expect(states(q.tasks.getSnapshot())).toEqual(['c:uploading']);
    q.add([file('d'), file('e')], null, 'All files');
    q.drop();
    await Promise.resolve();
    await Promise.resolve();
    expect(q.tasks.getSnapshot()).toEqual([]);
    expect(f.open.size).toBe(0);
    expect(f.started).toEqual(['a', 'b', 'c', 'd']);
  });
});

describe('uploadOutcome', () => {
  it.each([
    [201, '{"id":"f1","name":"a"}', 'done', 'f1'],
    [200, '', 'done', null],
    [
      413,
      '<html>Request Entity Too Large</html>',
      'failed',
      'The file is larger than the server allows.',
    ],
    [413, '', 'failed', 'The file is larger than the server allows.'],
    [
      413,
      '{"error":{"code":"over_this_folder","message":"Files here may be 5 MB."}}',
      'failed',
      'Files here may be 5 MB.',
    ],
  ])('%i %s', (status, body, kind, detail) => {
    const outcome = uploadOutcome(status, body);
    expect(outcome.kind).toBe(kind);
    if (outcome.kind === 'done') expect(outcome.result?.id ?? null).toBe(detail);
    if (outcome.kind === 'failed') {
      expect(outcome.error.message).toBe(detail);
      expect(outcome.error).toBeInstanceOf(ApiError);
    }
  });

  it('a proxy 413 carries the too-large code', () => {
    const outcome = uploadOutcome(413, 'nope');
    expect(outcome.kind === 'failed' && (outcome.error as ApiError).code).toBe('file_too_large');
  });
});

describe('importableLink', () => {
  it.each([
    ['https://example.com/a.pdf', true],
    ['  HTTP://example.com/a  ', true],
    ['https://', false],
    ['ftp://example.com/a', false],
    ['https://example.com/a b.pdf', false],
    ['example.com/a.pdf', false],
  ])('%s → %s', (link, ok) => expect(importableLink(link)).toBe(ok));
});
