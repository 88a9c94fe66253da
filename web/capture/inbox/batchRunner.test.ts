import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { NoteSummary, User } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import { archiveOne, tagOne, trashOne } from './batchActions';
import { runBatch } from './batchRunner';

let server: FakeServer;
beforeEach(() => {
  saveSession('https://s.example/api/v1', 'tok', '', { id: 'u1', email: 'a@b.c' } as User);
  server = startFakeServer();
});
afterEach(() => server.stop());

const summary = (id: string, tags: string[] = [], version = 1): NoteSummary =>
  ({ id, title: id === 'n3' ? '' : `Note ${id}`, tags, version, status: 'inbox' }) as never;

describe('a batch over three notes', () => {
  it('sends one request at a time, in order, with the progress of each', async () => {
    let inFlight = 0;
    let most = 0;
    server.on('DELETE /notes/:id', async () => {
      most = Math.max(most, ++inFlight);
      await new Promise((r) => setTimeout(r, 5));
      inFlight--;
      return { status: 204 };
    });
    const progress: string[] = [];
    const result = await runBatch('trash', [summary('n1'), summary('n2')], trashOne, (t) =>
      progress.push(t),
    );
    expect(result).toEqual({ ok: 2, failed: [], report: null });
    expect(most).toBe(1);
    expect(server.requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      'DELETE /notes/n1',
      'DELETE /notes/n2',
    ]);
    expect(progress).toEqual([
      translate('inbox.batch.progress.trash', { done: 1, total: 2 }),
      translate('inbox.batch.progress.trash', { done: 2, total: 2 }),
    ]);
  });

  it('keeps a tag added elsewhere when a note answers with a newer version', async () => {
    server.on('PATCH /notes/:id', (req) => {
      const body = req.json() as { tags: string[]; version: number };
      const id = req.path.split('/')[2];
      if (id === 'n2' && body.version === 1)
        return {
          status: 409,
          body: {
            error: { code: 'version_conflict', message: 'conflict' },
            current: { id: 'n2', version: 4, tags: ['theirs'], title: 'Note n2' },
          },
        };
      return { body: { id, version: body.version + 1, tags: body.tags } };
    });
    const result = await runBatch(
      'tags',
      [summary('n1', ['a']), summary('n2', ['a'])],
      (n) => tagOne(n, ['new']),
      () => {},
    );
    expect(result.failed).toEqual([]);
    const patches = server.requests.map((r) => [r.path, r.json()]);
    expect(patches).toEqual([
      ['/notes/n1', { tags: ['a', 'new'], version: 1 }],
      ['/notes/n2', { tags: ['a', 'new'], version: 1 }],
      ['/notes/n2', { tags: ['theirs', 'new'], version: 4 }],
    ]);
  });

  it('reports the failed notes (at most three lines) and goes on after each', async () => {
    server.on('PATCH /notes/:id', (req) =>
      req.path === '/notes/n2'
        ? { body: { id: 'n2', version: 2, tags: [] } }
        : { status: 403, body: { error: { code: 'forbidden', message: 'x' } } },
    );
    const notes = ['n1', 'n2', 'n3', 'n4', 'n5'].map((id) => summary(id));
    const result = await runBatch('archive', notes, archiveOne, () => {});
    expect(result.ok).toBe(1);
    expect(result.failed.map((f) => f.id)).toEqual(['n1', 'n3', 'n4', 'n5']);
    const lines = result.report?.split('\n') ?? [];
    expect(lines[0]).toBe(translate('inbox.batch.partial.archive', { ok: 1, failed: 4 }));
    expect(lines).toHaveLength(4);
    // An empty title is named as untitled.
    expect(lines[2]).toContain(translate('list.untitled'));
    expect(server.requests).toHaveLength(5);
    expect(server.requests[0]?.json()).toEqual({ status: 'archived', version: 1 });
  });

  it('counts a note as failed when the retried patch fails too', async () => {
    server.on('PATCH /notes/:id', () => ({
      status: 409,
      body: { error: { code: 'version_conflict' }, current: { id: 'n1', version: 9, tags: [] } },
    }));
    const result = await runBatch('archive', [summary('n1')], archiveOne, () => {});
    expect(result.ok).toBe(0);
    expect(server.requests).toHaveLength(2);
  });
});
