import { afterEach, describe, expect, it } from 'vitest';
import { ApiError, type TreeNode } from '../../core/api';
import { createSpaceTree, type SpaceTreeDeps } from './spaceTree';

const doc = (id: string): TreeNode => ({ id, kind: 'doc', title: id, children: [] });
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

interface Deferred<T> {
  promise: Promise<T>;
  resolve: (value: T) => void;
  reject: (error: unknown) => void;
}
function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((a, b) => {
    resolve = a;
    reject = b;
  });
  return { promise, resolve, reject };
}

/** Deps whose answers the test releases by hand, logging every move. */
function fakeDeps() {
  const loads: Deferred<TreeNode[]>[] = [];
  const moves: {
    id: string;
    sort_order: number;
    parent_id: string | null;
    done: Deferred<unknown>;
  }[] = [];
  let refreshes = 0;
  const deps: SpaceTreeDeps = {
    load: () => {
      const d = deferred<TreeNode[]>();
      loads.push(d);
      return d.promise;
    },
    move: (id, target) => {
      const done = deferred<unknown>();
      moves.push({ id, sort_order: target.sort_order, parent_id: target.parent_id, done });
      return done.promise;
    },
    refresh: () => {
      refreshes++;
      return Promise.resolve();
    },
  };
  return { deps, loads, moves, refreshes: () => refreshes };
}

/** Answers every move as it comes, one after the other. */
async function answerMoves(moves: ReturnType<typeof fakeDeps>['moves'], fail?: string) {
  for (let i = 0; i < 20; i++) {
    await flush();
    const open = moves.find((m) => !('answered' in m));
    if (!open) return;
    Object.assign(open, { answered: true });
    if (open.id === fail) open.done.reject(new ApiError(507, 'full', 'disk full', null));
    else open.done.resolve({});
  }
}

afterEach(() => localStorage.clear());

describe('space tree', () => {
  it('drops a late silent answer that a newer load has overtaken', async () => {
    const { deps, loads } = fakeDeps();
    const tree = createSpaceTree('s1', deps);
    tree.load();
    tree.load(true);
    loads[1]!.resolve([doc('new')]);
    await flush();
    loads[0]!.resolve([doc('old')]);
    await flush();
    expect(tree.getSnapshot().tree?.map((n) => n.id)).toEqual(['new']);
    // A failed silent reload keeps what is shown.
    tree.load(true);
    loads[2]!.reject(new Error('offline'));
    await flush();
    expect(tree.getSnapshot()).toMatchObject({ error: null, tree: [{ id: 'new' }] });
  });

  it('renumbers every sibling in order, one request at a time, and refuses a second placement meanwhile', async () => {
    const { deps, loads, moves, refreshes } = fakeDeps();
    const tree = createSpaceTree('s1', deps);
    tree.load();
    loads[0]!.resolve(['A', 'B', 'C', 'D'].map(doc));
    await flush();

    const first = tree.step('C', -1);
    await flush();
    // One request in flight: the next waits for its answer.
    expect(moves.map((m) => m.id)).toEqual(['A']);
    expect(tree.getSnapshot().placing).toBe(true);
    // A quick second "move up" (or a second drop handler) is refused, not interleaved.
    expect(await tree.step('B', -1)).toBe(false);
    await answerMoves(moves);
    expect(await first).toBe(true);
    expect(moves.map((m) => [m.id, m.sort_order, m.parent_id])).toEqual([
      ['A', 0, null],
      ['C', 10, null],
      ['B', 20, null],
      ['D', 30, null],
    ]);
    expect(tree.getSnapshot().placing).toBe(false);
    expect(refreshes()).toBe(1);
  });

  it('stops at the first failure, shows the banner and still refreshes', async () => {
    const { deps, loads, moves, refreshes } = fakeDeps();
    const tree = createSpaceTree('s1', deps);
    tree.load();
    loads[0]!.resolve([{ id: 'F', kind: 'folder', title: 'F', children: [doc('x')] }, doc('y')]);
    await flush();
    const placed = tree.place('y', 'F', 0);
    await answerMoves(moves, 'x');
    await placed;
    expect(moves.map((m) => m.id)).toEqual(['y', 'x']);
    expect(tree.getSnapshot().moveError).toContain('disk full');
    expect(tree.getSnapshot().expanded.has('F')).toBe(false);
    expect(refreshes()).toBe(1);
  });

  it('keeps open folders in note.expanded across views and ignores a broken value', () => {
    localStorage.setItem('note.expanded', '{broken');
    const { deps } = fakeDeps();
    const first = createSpaceTree('s1', deps);
    expect(first.getSnapshot().expanded.size).toBe(0);
    first.toggle('f1');
    first.expand(['f2', 'f1']);
    expect(JSON.parse(localStorage.getItem('note.expanded')!)).toEqual(['f1', 'f2']);
    first.toggle('f1');
    expect([...createSpaceTree('s2', deps).getSnapshot().expanded]).toEqual(['f2']);
  });
});
