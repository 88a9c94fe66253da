import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { saveSession } from '../core/session';
import { loadAll, refreshWorkspace, workspace } from './workspace';

type Route = { status: number; body?: unknown };
let routes: Record<string, Route>;
const seen: string[] = [];

beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  seen.length = 0;
  vi.stubGlobal('fetch', (url: string) => {
    const { pathname, search } = new URL(url);
    seen.push(pathname + search);
    const route = routes[pathname.replace('/api/v1', '')] ?? { status: 404 };
    const text = route.body === undefined ? null : JSON.stringify(route.body);
    return Promise.resolve(new Response(text, { status: route.status }));
  });
});
afterEach(() => vi.unstubAllGlobals());

const note = (id: string, kind = 'memo') => ({ id, kind });

describe('workspace store', () => {
  it('loads spaces, tags and the inbox summary, counting no folders', async () => {
    routes = {
      '/spaces': { status: 200, body: [{ id: 's1', name: 'A', description: '', note_count: 2 }] },
      '/tags': { status: 200, body: [{ name: 't', count: 1 }] },
      '/notes': {
        status: 200,
        body: { items: [note('1'), note('2', 'folder'), note('3', 'clip')], next_cursor: 'c2' },
      },
    };
    await loadAll();
    const w = workspace.getSnapshot();
    expect(w.spaces?.map((s) => s.id)).toEqual(['s1']);
    expect(w.tags?.map((t) => t.name)).toEqual(['t']);
    expect(w.inbox).toEqual({ count: 2, more: true });
    expect(w.error).toBeNull();
    expect(seen).toContain('/api/v1/notes?status=inbox&limit=100');
  });

  it('a failed space load keeps the last list and sets the error; refresh bumps rev and notifies', async () => {
    routes = { '/spaces': { status: 500 }, '/tags': { status: 500 }, '/notes': { status: 500 } };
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

    routes['/spaces'] = { status: 200, body: [] };
    await loadAll();
    expect(workspace.getSnapshot().error).toBeNull();
    expect(workspace.getSnapshot().spaces).toEqual([]);
  });
});
