import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { saveSession } from '../core/session';
import { startFakeServer, type FakeServer } from '../core/testing/fakeServer';
import {
  loadAll,
  loadSpaces,
  refreshWorkspace,
  reloadWhenShown,
  resetWorkspace,
  workspace,
} from './workspace';

let server: FakeServer;

beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  server = startFakeServer();
});
afterEach(() => server.stop());

const note = (id: string, kind = 'memo') => ({ id, kind });

describe('workspace store', () => {
  it('loads spaces, tags and the inbox summary, counting no folders', async () => {
    server
      .on('GET /spaces', { body: [{ id: 's1', name: 'A', description: '', note_count: 2 }] })
      .on('GET /tags', { body: [{ name: 't', count: 1 }] })
      .on('GET /notes', {
        body: { items: [note('1'), note('2', 'folder'), note('3', 'clip')], next_cursor: 'c2' },
      });
    await loadAll();
    const w = workspace.getSnapshot();
    expect(w.spaces?.map((s) => s.id)).toEqual(['s1']);
    expect(w.tags?.map((t) => t.name)).toEqual(['t']);
    expect(w.inbox).toEqual({ count: 2, more: true });
    expect(w.error).toBeNull();
    expect(server.requests.map((r) => r.url)).toContain(
      'https://s.example/api/v1/notes?status=inbox&limit=100',
    );
  });

  it('loads again when the window is shown, only while active, without bumping rev', async () => {
    server
      .on('GET /spaces', { body: [{ id: 'new', name: 'Made elsewhere', description: '' }] })
      .on('GET /tags', { body: [] })
      .on('GET /notes', { body: { items: [] } });
    let active = false;
    let state: DocumentVisibilityState = 'visible';
    const visibility = vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => state);
    const stop = reloadWhenShown(() => active);
    const rev = workspace.getSnapshot().rev;
    const show = async (to: DocumentVisibilityState) => {
      state = to;
      document.dispatchEvent(new Event('visibilitychange'));
      await new Promise((r) => setTimeout(r, 0));
    };
    await show('visible');
    active = true;
    await show('hidden');
    expect(server.requests).toEqual([]);
    await show('visible');
    await vi.waitFor(() => expect(workspace.getSnapshot().spaces?.[0]?.id).toBe('new'));
    expect(workspace.getSnapshot().rev).toBe(rev);
    stop();
    visibility.mockRestore();
  });

  it('a failed space load keeps the last list and sets the error; refresh bumps rev and notifies', async () => {
    for (const path of ['/spaces', '/tags', '/notes']) server.on(path, { status: 500 });
    const before = workspace.getSnapshot();
    const listener = vi.fn();
    const stop = workspace.subscribe(listener);
    await refreshWorkspace();
    stop();
    const after = workspace.getSnapshot();
    expect(after.rev).toBe(before.rev + 1);
    expect(after.spaces).toEqual(before.spaces);
    expect(after.tags).toEqual(before.tags);
    expect(after.error).toBe('The service is temporarily unavailable. Please try again later.');
    expect(listener).toHaveBeenCalled();

    server.on('/spaces', { body: [] });
    await loadAll();
    expect(workspace.getSnapshot().error).toBeNull();
    expect(workspace.getSnapshot().spaces).toEqual([]);
  });

  it("sign-out forgets the user's lists, and an answer for them that arrives later is dropped", async () => {
    server
      .on('GET /spaces', { body: [{ id: 's1', name: 'Mine', description: '', note_count: 1 }] })
      .on('GET /tags', { body: [{ name: 'private', count: 1 }] })
      .on('GET /notes', { body: { items: [note('1')] } });
    await loadAll();
    const late = loadSpaces();
    const rev = workspace.getSnapshot().rev;
    resetWorkspace();
    await late;
    expect(workspace.getSnapshot()).toEqual({
      spaces: null,
      tags: null,
      inbox: null,
      error: null,
      rev: rev + 1,
    });
  });
});
