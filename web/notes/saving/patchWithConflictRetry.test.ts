import { afterEach, beforeEach, expect, it } from 'vitest';
import { ApiError, type Note } from '../../core/api';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { patchWithConflictRetry } from './patchWithConflictRetry';

const base = { id: 'n1', status: 'inbox', version: 1, tags: ['a'] } as unknown as Note;
const current = { ...base, version: 5, tags: ['a', 'b'] } as Note;

let server: FakeServer;
beforeEach(() => (server = startFakeServer()));
afterEach(() => server.stop());

it.each([
  {
    name: 'first PATCH succeeds',
    replies: [{ body: { ...base, version: 2 } }] as FakeReply[],
    versions: [1],
    gets: 0,
    result: 2,
  },
  {
    name: 'a 409 with current is built again from current',
    replies: [{ status: 409, body: { current } }, { body: { ...current, version: 6 } }],
    versions: [1, 5],
    gets: 0,
    result: 6,
  },
  {
    name: 'a 409 without current reads the note first',
    replies: [{ status: 409, body: { error: { code: 'version_conflict' } } }, { body: current }],
    versions: [1, 5],
    gets: 1,
    result: 5,
  },
  {
    name: 'a second 409 is raised',
    replies: [
      { status: 409, body: { current } },
      { status: 409, body: { current } },
    ],
    versions: [1, 5],
    gets: 0,
    result: 409,
  },
  {
    name: 'another failure is raised',
    replies: [{ status: 500 }],
    versions: [1],
    gets: 0,
    result: 500,
  },
])('$name', async ({ replies, versions, gets, result }) => {
  const queue = [...replies];
  server.on('PATCH /notes/n1', () => queue.shift() ?? { status: 500 });
  server.on('GET /notes/n1', { body: current });
  const outcome = await patchWithConflictRetry(base, (n) => ({
    status: 'archived',
    tags: [...n.tags, 'x'],
  })).then(
    (note) => note.version,
    (error: unknown) => (error instanceof ApiError ? error.status : -1),
  );
  expect(outcome).toBe(result);
  const sent = server.requests.filter((r) => r.method === 'PATCH').map((r) => r.json());
  expect(sent.map((b) => (b as { version: number }).version)).toEqual(versions);
  // The body is built from the record it is sent against.
  expect(sent.at(-1)).toMatchObject({ tags: versions.at(-1) === 5 ? ['a', 'b', 'x'] : ['a', 'x'] });
  expect(server.requests.filter((r) => r.method === 'GET')).toHaveLength(gets);
});
