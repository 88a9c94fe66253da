import { describe, expect, it } from 'vitest';
import { ApiError, type Note } from '../../core/api';
import type { PendingShare } from '../pendingShares';
import { saveShare, type SaveDeps, type SaveProgress, type ShareDraft } from './saveShare';

const baseNote = (over: Partial<Note> = {}): Note =>
  ({
    id: 'n1',
    title: 'Auto title',
    tags: [],
    version: 1,
    space_id: null,
    parent_id: null,
    ...over,
  }) as Note;

/** Records every call; `fail` names the calls that fail once (e.g. "move", "image 2"). */
function fakeDeps(fail: string[] = []) {
  const calls: string[] = [];
  let note = baseNote();
  const failOnce = (name: string) => {
    const i = fail.indexOf(name);
    if (i >= 0) {
      fail.splice(i, 1);
      throw new ApiError(500, 'boom', `${name} broke`, null);
    }
  };
  const deps: SaveDeps = {
    async share(input) {
      calls.push(`share ${input.client_id} ${input.text ?? '-'} ${input.subject ?? '-'}`);
      failOnce('share');
      return note;
    },
    async patch(current, build) {
      const fields = build(current);
      calls.push(`patch ${JSON.stringify(fields)}`);
      failOnce('patch');
      note = { ...current, ...fields, version: current.version + 1 } as Note;
      return note;
    },
    async move(id, location) {
      calls.push(`move ${id} ${location.space_id}`);
      failOnce('move');
      note = { ...note, space_id: location.space_id, parent_id: location.parent_id };
      return note;
    },
    async uploadImage(image, index) {
      calls.push(`image ${index} ${image.name}`);
      failOnce(`image ${index}`);
    },
    refresh: async () => void calls.push('refresh'),
    spaceName: (id) => (id === 's1' ? 'Reading' : undefined),
    device: () => 'linux',
    now: () => new Date('2026-03-04T05:06:00Z'),
  };
  return { deps, calls };
}

const share: PendingShare = {
  key: 'share-key-1',
  received_at: '',
  text: 'Look https://example.com/a',
  files: ['a', 'b', 'c'].map((n) => ({
    path: `/tmp/${n}.png`,
    name: `${n}.png`,
    mime: 'image/png',
  })),
};
const draft: ShareDraft = {
  title: 'Mine',
  content: ' Look https://example.com/a ',
  tags: ['read'],
  location: { space_id: 's1', parent_id: null },
};
const fresh: SaveProgress = { note: null, uploaded: new Set() };

async function run(deps: SaveDeps, progress: SaveProgress, d: ShareDraft = draft) {
  let last = progress;
  const outcome = await saveShare(share, d, progress, deps, (_, p) => (last = p));
  return { outcome, progress: last };
}

describe('saveShare', () => {
  it('runs every step in order once', async () => {
    const { deps, calls } = fakeDeps();
    const { outcome } = await run(deps, fresh);
    expect(calls).toEqual([
      'share share-key-1 Look https://example.com/a Mine',
      'patch {"title":"Mine","tags":["read"]}',
      'move n1 s1',
      'image 1 a.png',
      'image 2 b.png',
      'image 3 c.png',
      'refresh',
    ]);
    expect(outcome).toMatchObject({ kind: 'done', spaceName: 'Reading', note: { space_id: 's1' } });
  });

  it.each([
    ['the move', ['move'], ['move']],
    ['the title and tags', ['patch'], ['patch', 'move']],
  ])('after %s fails, a retry keeps the note and does not create again', async (_, fail, again) => {
    const { deps, calls } = fakeDeps([...fail]);
    const first = await run(deps, fresh);
    expect(first.outcome.kind).toBe('error');
    expect(first.outcome.kind === 'error' && first.outcome.message).toContain('broke');
    expect(first.progress.note).not.toBeNull();
    calls.length = 0;
    const second = await run(deps, first.progress);
    expect(second.outcome.kind).toBe('done');
    expect(calls.filter((c) => c.startsWith('share'))).toEqual([]);
    expect(calls.map((c) => c.split(' ')[0]).filter((c) => c === 'patch' || c === 'move')).toEqual(
      again,
    );
  });

  it('uploads only the images that failed when retried', async () => {
    const { deps, calls } = fakeDeps(['image 1', 'image 3']);
    const first = await run(deps, fresh);
    expect(first.outcome).toEqual({
      kind: 'error',
      message:
        'Saved to Reading, but 2 images failed to upload: a.png: image 1 broke · c.png: image 3 broke You can retry the upload.',
    });
    calls.length = 0;
    const second = await run(deps, first.progress);
    expect(calls).toEqual(['image 1 a.png', 'image 3 c.png', 'refresh']);
    expect(second.outcome.kind).toBe('done');
  });

  it('a failed create keeps nothing, and the retry sends the same client id', async () => {
    const { deps, calls } = fakeDeps(['share']);
    const first = await run(deps, fresh);
    expect(first.outcome).toMatchObject({ kind: 'error' });
    expect(first.progress.note).toBeNull();
    await run(deps, first.progress);
    expect(calls.filter((c) => c.startsWith('share'))).toEqual([
      'share share-key-1 Look https://example.com/a Mine',
      'share share-key-1 Look https://example.com/a Mine',
    ]);
  });

  it('names an image-only share by the time and keeps it in the inbox', async () => {
    const { deps, calls } = fakeDeps();
    const { outcome } = await run(deps, fresh, {
      title: '',
      content: '  ',
      tags: [],
      location: { space_id: null, parent_id: null },
    });
    expect(calls[0]).toMatch(/^share share-key-1 - Image .*2026/);
    expect(calls).not.toContainEqual(expect.stringMatching(/^(patch|move)/));
    expect(outcome).toMatchObject({ kind: 'done', spaceName: null });
  });
});
