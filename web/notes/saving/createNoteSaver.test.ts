import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Note, NotePatch } from '../../core/api';
import type { Toast } from '../../core/frame/toasts';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { noteFixture } from '../../core/testing/noteFixture';
import type { OutboxRecord } from '../../capture/outbox/outboxRecord';
import { translate } from '../../i18n/core';
import { AUTOSAVE_MS, BODY_CACHE_MS, createNoteSaver, RESAVE_MS } from './createNoteSaver';
import type { NoteSaver } from './saveTypes';

const note = (over: Partial<Note> = {}): Note =>
  noteFixture({ title: 'Plan', body_md: 'hello', tags: ['a'], space_id: 's1', ...over });

let server: FakeServer;
/** The note as the server holds it. */
let stored: Note;
/** Replies used instead of the version check, one per PATCH, while any are left. */
let scripted: FakeReply[];
let rescued: OutboxRecord[];
let toasts: Toast[];
let navigated: string[];
let saver: NoteSaver;
let refreshes: number;
let md: string;
let gen: number;

const patches = () =>
  server.requests.filter((r) => r.method === 'PATCH').map((r) => r.json() as NotePatch);

/** Someone else changes the note on the server. */
function changeElsewhere(change: Partial<Note>) {
  stored = { ...stored, ...change, version: stored.version + 1 };
}

function open(initial: Note = note()) {
  stored = initial;
  saver = createNoteSaver(initial, {
    rescue: async (record) => void rescued.push(record),
    toast: (t) => void toasts.push(t),
    navigate: (path) => void navigated.push(path),
    newClientId: () => `cid-${rescued.length}`,
    owner: () => ({ base_url: 'https://x/api/v1', user_id: 'u1' }),
    refreshWorkspace: () => void refreshes++,
    listen: false,
  });
  md = initial.body_md;
  attach();
}

function attach(baseline?: string) {
  gen = saver.getSnapshot().generation;
  md = baseline ?? saver.getSnapshot().body;
  saver.attachEditor(gen, () => md);
}

function type(text: string) {
  md = text;
  saver.bodyChanged(gen);
}

/** Lets timers and the fake server's answers run to rest. */
async function settle(ms = 0) {
  await vi.advanceTimersByTimeAsync(ms);
  for (let i = 0; i < 20; i++) await vi.advanceTimersByTimeAsync(0);
}

const st = () => saver.getSnapshot();

/** The first save waits until released, then succeeds (or gets `reply`); later ones succeed. */
function holdFirstSave(reply?: FakeReply): () => void {
  let release: () => void = () => {};
  const gate = new Promise<void>((r) => (release = r));
  server.on('PATCH /notes/:id', async (req): Promise<FakeReply> => {
    const patch = req.json() as NotePatch;
    if (patch.version === 1) await gate;
    if (reply) return reply;
    stored = { ...stored, ...patch, version: stored.version + 1 };
    return { body: stored };
  });
  return release;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  server = startFakeServer();
  scripted = [];
  rescued = [];
  toasts = [];
  navigated = [];
  refreshes = 0;
  server.on('PATCH /notes/:id', (req) => {
    const next = scripted.shift();
    if (next) return next;
    const patch = req.json() as NotePatch;
    if (patch.version !== stored.version)
      return { status: 409, body: { error: { code: 'version_conflict' }, current: stored } };
    stored = { ...stored, ...patch, version: stored.version + 1 };
    return { body: stored };
  });
  server.on('GET /notes/:id', () => ({ body: stored }));
  server.on('POST /notes', (req) => ({
    status: 201,
    body: { ...note({ id: 'copy1', version: 1 }), ...(req.json() as object) },
  }));
});

afterEach(() => {
  saver.dispose();
  server.stop();
  vi.useRealTimers();
});

describe('autosave', () => {
  it('saves the body 1.2 s after the last keystroke, with the version', async () => {
    open();
    type('hello w');
    await settle(AUTOSAVE_MS - 100);
    type('hello world');
    await settle(AUTOSAVE_MS - 1);
    expect(patches()).toEqual([]);
    await settle(1);
    expect(patches()).toEqual([{ body_md: 'hello world', version: 1 }]);
    expect(st().saveState).toBe('saved');
    expect(st().note.version).toBe(2);
  });

  it('a saved tag change refreshes the workspace; a body-only save does not', async () => {
    open();
    type('hello world');
    await settle(AUTOSAVE_MS);
    expect(refreshes).toBe(0);
    saver.setTags(['a', 'new']);
    await settle(AUTOSAVE_MS);
    expect(patches().at(-1)).toEqual({ tags: ['a', 'new'], version: 2 });
    expect(refreshes).toBe(1);
  });

  it('copies the editor into the body cache 250 ms after a change', async () => {
    open();
    type('draft');
    await settle(BODY_CACHE_MS - 1);
    expect(st().body).toBe('hello');
    await settle(1);
    expect(st().body).toBe('draft');
    expect(st().saveState).toBe('dirty');
  });

  it.each([
    {
      name: 'a cleared title sends the untitled text',
      title: '  ',
      sent: [{ title: translate('note.untitled') }],
    },
    { name: 'a title typed back to the saved one sends nothing', title: 'Plan', sent: [] },
    { name: 'a trimmed title is sent trimmed', title: ' Plan B ', sent: [{ title: 'Plan B' }] },
  ])('$name', async ({ title, sent }) => {
    open();
    saver.setTitle('Something');
    saver.setTitle(title);
    await settle(AUTOSAVE_MS);
    expect(patches().map((p) => ({ ...p, version: undefined }))).toEqual(
      sent.map((p) => ({ ...p, version: undefined })),
    );
    expect(st().saveState).toBe('saved');
  });

  it('the editor rewriting the body on its own is no edit: opening never saves', async () => {
    stored = note({ body_md: '* item' });
    open(stored);
    attach('- item');
    saver.bodyChanged(gen);
    await settle(AUTOSAVE_MS);
    await saver.leave();
    expect(patches()).toEqual([]);
    expect(st().saveState).toBe('clean');
  });

  it('typing during a save sends a second save 400 ms after the first returns', async () => {
    open();
    const release = holdFirstSave();
    type('one');
    await settle(AUTOSAVE_MS);
    expect(st().saveState).toBe('saving');
    type('one two');
    release();
    await settle(0);
    expect(patches()).toHaveLength(1);
    await settle(RESAVE_MS);
    expect(patches()).toEqual([
      { body_md: 'one', version: 1 },
      { body_md: 'one two', version: 2 },
    ]);
    expect(st().saveState).toBe('saved');
  });

  it('saves run one at a time, each with the version of the previous answer', async () => {
    open();
    let inFlight = 0;
    let most = 0;
    server.on('PATCH /notes/:id', async (req) => {
      most = Math.max(most, ++inFlight);
      await new Promise<void>((r) => setTimeout(r, 50));
      inFlight--;
      stored = { ...stored, ...(req.json() as NotePatch), version: stored.version + 1 };
      return { body: stored };
    });
    type('a');
    const first = saver.saveNow();
    await settle(0);
    type('ab');
    const second = saver.saveNow();
    saver.setTitle('T');
    const third = saver.saveNow();
    await settle(200);
    await Promise.all([first, second, third]);
    // The third found nothing left: the second carried the title too.
    expect(patches()).toEqual([
      { body_md: 'a', version: 1 },
      { title: 'T', body_md: 'ab', version: 2 },
    ]);
    expect(most).toBe(1);
  });
});

describe('a newer version on the server', () => {
  it.each([
    {
      name: 'server changed the tags, I changed the body: merged, body sent with the new version',
      elsewhere: { tags: ['a', 'b'] },
      mine: () => type('my body'),
      retry: { body_md: 'my body', version: 2 },
      after: { body: 'my body', tags: ['a', 'b'], title: 'Plan' },
    },
    {
      name: 'server changed the title, I changed the body: the server title is taken',
      elsewhere: { title: 'Their title' },
      mine: () => type('my body'),
      retry: { body_md: 'my body', version: 2 },
      after: { body: 'my body', tags: ['a'], title: 'Their title' },
    },
    {
      name: 'both changed the tags: mine plus theirs added, minus theirs removed',
      elsewhere: { tags: ['z'] },
      mine: () => saver.setTags(['a', 'm']),
      retry: { tags: ['m', 'z'], version: 2 },
      after: { body: 'hello', tags: ['m', 'z'], title: 'Plan' },
    },
    {
      name: 'server changed the body, I changed the title: the body is taken, the editor rebuilt',
      elsewhere: { body_md: 'their body' },
      mine: () => saver.setTitle('Mine'),
      retry: { title: 'Mine', version: 2 },
      after: { body: 'their body', tags: ['a'], title: 'Mine' },
    },
  ])('$name', async ({ elsewhere, mine, retry, after }) => {
    open();
    changeElsewhere(elsewhere);
    mine();
    await settle(AUTOSAVE_MS);
    expect(patches()[1]).toEqual(retry);
    expect(st()).toMatchObject({ ...after, saveState: 'saved', locked: false });
    expect(stored.version).toBe(3);
  });

  it('a 409 without the current record reads the note and merges', async () => {
    open();
    changeElsewhere({ tags: ['x'] });
    scripted = [{ status: 409, body: { error: { code: 'version_conflict' } } }];
    type('mine');
    await settle(AUTOSAVE_MS);
    expect(server.requests.some((r) => r.method === 'GET')).toBe(true);
    expect(patches()[1]).toEqual({ body_md: 'mine', version: 2 });
    expect(st().saveState).toBe('saved');
  });

  it('three merges that each meet a newer version end in the conflict dialog', async () => {
    open();
    server.on('PATCH /notes/:id', () => {
      changeElsewhere({ tags: [...stored.tags, `t${stored.version}`] });
      return { status: 409, body: { current: stored } };
    });
    type('mine');
    await settle(AUTOSAVE_MS);
    expect(patches()).toHaveLength(4);
    expect(st()).toMatchObject({ saveState: 'conflict', locked: true });
  });

  it('both changed the body: conflict; locked edits and saves send nothing', async () => {
    open();
    changeElsewhere({ body_md: 'theirs', updated_at: '2026-02-02T10:00:00Z' });
    type('mine');
    await settle(AUTOSAVE_MS);
    expect(st()).toMatchObject({ saveState: 'conflict', locked: true });
    expect(st().conflict?.server.body_md).toBe('theirs');
    saver.setTitle('ignored');
    await saver.saveNow();
    expect(patches()).toHaveLength(1);
    expect(st().title).toBe('Plan');
  });

  it('mergeServerRecord refuses while my body edits are unsaved and the body differs', () => {
    open();
    type('mine');
    expect(saver.mergeServerRecord({ ...stored, body_md: 'theirs', version: 2 })).toBe(false);
    expect(saver.mergeServerRecord({ ...stored, tags: ['e'], version: 2 })).toBe(true);
    expect(st()).toMatchObject({ body: 'mine', tags: ['e'] });
    expect(st().note.version).toBe(2);
  });
});

describe('the conflict dialog', () => {
  async function conflicted(initial: Note = note()) {
    open(initial);
    changeElsewhere({ body_md: 'theirs', title: 'Theirs', tags: ['t'] });
    saver.setTitle('Mine');
    type('my text');
    await settle(AUTOSAVE_MS);
    expect(st().saveState).toBe('conflict');
  }

  it('use server: the server record everywhere, clean, editor rebuilt', async () => {
    await conflicted();
    const before = st().generation;
    await saver.resolveConflict('useServer');
    expect(st()).toMatchObject({
      saveState: 'clean',
      locked: false,
      conflict: null,
      title: 'Theirs',
      body: 'theirs',
      tags: ['t'],
    });
    expect(st().generation).toBe(before + 1);
    expect(st().note.version).toBe(2);
  });

  it.each([
    { kind: 'doc' as const, status: 'filed' as const, sentKind: 'doc', sentStatus: 'filed' },
    { kind: 'folder' as const, status: 'filed' as const, sentKind: 'doc', sentStatus: 'filed' },
    { kind: 'memo' as const, status: 'inbox' as const, sentKind: 'memo', sentStatus: 'inbox' },
  ])(
    'keep both ($kind in $status): a copy of mine, then the server version',
    async ({ kind, status, sentKind, sentStatus }) => {
      await conflicted(note({ kind, status }));
      await saver.resolveConflict('keepBoth');
      const created = server.last('POST /notes')?.json();
      expect(created).toMatchObject({
        kind: sentKind,
        status: sentStatus,
        title: translate('note.conflict.copySuffix', { title: 'Mine' }),
        body_md: 'my text',
        tags: ['a'],
        space_id: 's1',
        parent_id: null,
      });
      expect(st()).toMatchObject({ saveState: 'clean', body: 'theirs', locked: false });
      toasts.at(-1)?.action?.run();
      expect(navigated).toEqual(['/space/s1/copy1']);
    },
  );

  it('keep both that fails keeps the dialog with the error; the retry uses the same client id', async () => {
    await conflicted();
    server.on('POST /notes', 'network');
    await saver.resolveConflict('keepBoth');
    expect(st().conflict?.error).toContain(translate('error.network'));
    expect(st().conflict?.busy).toBe(false);
    await saver.resolveConflict('keepBoth');
    const ids = server.requests
      .filter((r) => r.method === 'POST')
      .map((r) => (r.json() as { client_id: string }).client_id);
    expect(new Set(ids).size).toBe(1);
  });

  it('keep mine: everything of mine over the server version', async () => {
    await conflicted();
    await saver.resolveConflict('keepMine');
    expect(patches().at(-1)).toEqual({
      title: 'Mine',
      body_md: 'my text',
      tags: ['a'],
      version: 2,
    });
    expect(st()).toMatchObject({ saveState: 'saved', locked: false, conflict: null });
    expect(stored).toMatchObject({ title: 'Mine', body_md: 'my text', version: 3 });
  });

  it('keep mine meeting yet another version shows that one and stays', async () => {
    await conflicted();
    changeElsewhere({ body_md: 'newer' });
    await saver.resolveConflict('keepMine');
    expect(st().conflict?.server).toMatchObject({ body_md: 'newer', version: 3 });
    expect(st().saveState).toBe('conflict');
  });

  it('keep mine failing otherwise shows the failure in the dialog', async () => {
    await conflicted();
    scripted = [{ status: 500 }];
    await saver.resolveConflict('keepMine');
    expect(st().conflict?.error).toBe(
      translate('note.conflict.saveFailed', { error: translate('error.unavailable') }),
    );
  });
});

describe('failures, leaving and rescue copies', () => {
  it.each([
    { reply: 'network' as FakeReply, offline: true },
    { reply: { status: 500 } as FakeReply, offline: false },
  ])('a failed save on the shown page keeps the text: offline $offline', async (c) => {
    open();
    scripted = [c.reply];
    type('mine');
    await settle(AUTOSAVE_MS);
    expect(st()).toMatchObject({ saveState: 'error', offline: c.offline, body: 'mine' });
    expect(st().errorText).toBeTruthy();
    await saver.saveNow();
    await settle();
    expect(st().saveState).toBe('saved');
  });

  it('leaving with edits saves them at once', async () => {
    open();
    type('last words');
    await saver.leave();
    expect(patches()).toEqual([{ body_md: 'last words', version: 1 }]);
    expect(rescued).toEqual([]);
  });

  it('leaving during a save that then fails makes one rescue copy of the latest text', async () => {
    open();
    const release = holdFirstSave('network');
    type('first');
    await settle(AUTOSAVE_MS);
    type('first and more');
    const leaving = saver.leave();
    release();
    await settle();
    await leaving;
    expect(rescued).toHaveLength(1);
    expect(rescued[0]).toMatchObject({
      payload: {
        kind: 'doc',
        title: translate('note.rescue.titleSuffix', { title: 'Plan' }),
        body_md: 'first and more',
        tags: ['a'],
        status: 'inbox',
      },
      owner: { user_id: 'u1' },
    });
    expect(toasts.at(-1)?.text).toBe(
      translate('note.rescue.error', {
        error: translate('error.network'),
        title: 'Plan',
        copy: translate('note.rescue.titleSuffix', { title: 'Plan' }),
      }),
    );
  });

  it('a conflict after leaving becomes a rescue copy', async () => {
    open();
    changeElsewhere({ body_md: 'theirs' });
    type('mine');
    await saver.leave();
    await settle();
    expect(rescued.map((r) => r.payload.body_md)).toEqual(['mine']);
    expect(toasts.at(-1)?.text).toBe(
      translate('note.rescue.conflict', {
        title: 'Plan',
        copy: translate('note.rescue.titleSuffix', { title: 'Plan' }),
      }),
    );
  });

  it('leaving while the conflict dialog is open keeps my text as a rescue copy', async () => {
    open();
    changeElsewhere({ body_md: 'theirs' });
    saver.setTitle('Mine');
    type('mine');
    await settle(AUTOSAVE_MS);
    expect(st().saveState).toBe('conflict');
    await saver.leave();
    expect(rescued.map((r) => r.payload)).toEqual([
      {
        kind: 'doc',
        title: translate('note.rescue.titleSuffix', { title: 'Mine' }),
        body_md: 'mine',
        tags: ['a'],
        status: 'inbox',
      },
    ]);
    expect(patches()).toHaveLength(1);
  });

  it('leaving with nothing changed sends nothing', async () => {
    open();
    await saver.leave();
    expect(server.requests).toEqual([]);
  });
});

describe('page hide', () => {
  const chinese = '字'.repeat(25_000);
  it.each([
    { name: 'a small patch goes as a keep-alive request', text: 'bye', keepalive: true },
    { name: 'over 60,000 bytes of UTF-8 is saved normally', text: chinese, keepalive: false },
  ])('$name', async ({ text, keepalive }) => {
    // 25,000 Chinese characters are under 60,000 characters but 75,000 bytes.
    open();
    type(text);
    saver.pageHidden();
    await settle();
    const sent = server.requests.filter((r) => r.method === 'PATCH');
    expect(sent.map((r) => r.keepalive)).toEqual([keepalive]);
    await settle(AUTOSAVE_MS);
    expect(server.requests.filter((r) => r.method === 'PATCH')).toHaveLength(1);
  });

  it('with a save running, the last edit queues behind it instead of racing it', async () => {
    open();
    const release = holdFirstSave();
    type('one');
    await settle(AUTOSAVE_MS);
    type('one two');
    saver.pageHidden();
    await settle();
    expect(patches()).toHaveLength(1);
    release();
    await settle();
    expect(patches().map((p) => [p.version, p.body_md])).toEqual([
      [1, 'one'],
      [2, 'one two'],
    ]);
  });

  it('nothing is sent while in conflict', async () => {
    open();
    changeElsewhere({ body_md: 'theirs' });
    type('mine');
    await settle(AUTOSAVE_MS);
    type('more');
    saver.pageHidden();
    await settle();
    expect(patches()).toHaveLength(1);
  });
});

describe('editor generations', () => {
  it('the old editor going away after a rebuild does not write its text into the cache', async () => {
    open();
    const oldGen = gen;
    const detachOld = saver.attachEditor(oldGen, () => 'stale text of the old editor');
    expect(saver.mergeServerRecord({ ...stored, body_md: 'server', version: 2 })).toBe(true);
    expect(st().generation).toBe(oldGen + 1);
    detachOld();
    saver.bodyChanged(oldGen);
    await settle(AUTOSAVE_MS);
    expect(st().body).toBe('server');
    expect(patches()).toEqual([]);
  });

  it('the current editor going away keeps its latest text', async () => {
    open();
    const detach = saver.attachEditor(gen, () => md);
    md = 'typed just now';
    saver.bodyChanged(gen);
    detach();
    expect(st().body).toBe('typed just now');
    await saver.leave();
    expect(patches()).toEqual([{ body_md: 'typed just now', version: 1 }]);
  });
});
