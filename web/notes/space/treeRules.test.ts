import { describe, expect, it } from 'vitest';
import type { TreeNode } from '../../core/api';
import { countNotes, dropTarget, dropZone, filterTree, placement, retitle } from './treeRules';

const doc = (id: string, title = id): TreeNode => ({ id, kind: 'doc', title, children: [] });
const folder = (id: string, children: TreeNode[], title = id): TreeNode => ({
  id,
  kind: 'folder',
  title,
  children,
});

// Work
//   Plans
//     Q3 roadmap
//   Notes
// A B C D (docs)
const tree: TreeNode[] = [
  folder(
    'work',
    [folder('plans', [doc('q3', 'Q3 roadmap')], 'Plans'), doc('notes', 'Notes')],
    'Work',
  ),
  doc('A'),
  doc('B'),
  doc('C'),
  doc('D'),
];
const ids = (nodes: TreeNode[]): unknown =>
  nodes.map((n) => (n.children.length ? [n.id, ids(n.children)] : n.id));

describe('dropZone', () => {
  it.each([
    [0.1, true, 'before'],
    [0.3, true, 'before'],
    [0.31, true, 'inside'],
    [0.5, true, 'inside'],
    [0.69, true, 'inside'],
    [0.7, true, 'after'],
    [0.95, true, 'after'],
    [0.49, false, 'before'],
    [0.5, false, 'after'],
    // A non-folder never takes a node inside, even in its middle.
    [0.45, false, 'before'],
    [0.55, false, 'after'],
  ] as const)('f=%s folder=%s → %s', (f, isFolder, zone) => {
    expect(dropZone(f, isFolder)).toBe(zone);
  });
});

describe('placement', () => {
  const abcd = [doc('A'), doc('B'), doc('C'), doc('D')];
  it.each([
    ['A after C (index counted without A)', 'A', 2, ['B', 'C', 'A', 'D']],
    ['D to the front', 'D', 0, ['D', 'A', 'B', 'C']],
    ['B one down', 'B', 2, ['A', 'C', 'B', 'D']],
    ['index past the end is clamped', 'A', 99, ['B', 'C', 'D', 'A']],
    ['negative index is clamped', 'C', -3, ['C', 'A', 'B', 'D']],
    ['a node from elsewhere joins the list', 'X', 1, ['A', 'X', 'B', 'C', 'D']],
  ])('%s', (_, id, index, order) => {
    const result = placement(abcd, id, index);
    expect(result.map((r) => r.id)).toEqual(order);
    // Every sibling is renumbered, not only the moved one.
    expect(result.map((r) => r.sort_order)).toEqual(order.map((_, i) => i * 10));
  });
});

describe('dropTarget', () => {
  it.each([
    ['A dropped after C', 'A', 'C', 'after', { parentId: null, index: 3 }],
    ['D dropped before A', 'D', 'A', 'before', { parentId: null, index: 1 }],
    ['A into the folder Work, at its end', 'A', 'work', 'inside', { parentId: 'work', index: 2 }],
    ['A before a nested doc', 'A', 'notes', 'before', { parentId: 'work', index: 1 }],
    ['a nested doc out to the top, after D', 'q3', 'D', 'after', { parentId: null, index: 5 }],
    ['the empty area: end of the top level', 'q3', null, 'after', { parentId: null, index: 5 }],
    ['the empty area for a top-level node', 'A', null, 'after', { parentId: null, index: 4 }],
    ['inside on a doc never goes in', 'A', 'B', 'inside', { parentId: null, index: 1 }],
  ] as const)('%s', (_, dragged, target, zone, expected) => {
    expect(dropTarget(tree, dragged, target, zone)).toEqual(expected);
  });

  it.each([
    ['onto itself', 'work', 'work', 'inside'],
    ['a folder into its child', 'work', 'plans', 'inside'],
    ['a folder before its grandchild', 'work', 'q3', 'before'],
    ['a node that is gone', 'gone', 'A', 'after'],
  ] as const)('refuses %s', (_, dragged, target, zone) => {
    expect(dropTarget(tree, dragged, target, zone)).toBeNull();
  });
});

describe('filterTree', () => {
  it.each([
    ['empty query keeps everything', '  ', ids(tree)],
    ['a nested doc shows under its ancestors only', 'roadmap', [['work', [['plans', ['q3']]]]]],
    ['a matching folder keeps all its contents', 'WORK', [['work', [['plans', ['q3']], 'notes']]]],
    ['case and spaces do not matter', '  nOTES ', [['work', ['notes']]]],
    ['no match', 'zzz', []],
  ])('%s', (_, query, expected) => {
    expect(ids(filterTree(tree, query))).toEqual(expected);
  });
});

describe('tree helpers', () => {
  it('counts every non-folder at every depth', () => {
    expect(countNotes(tree)).toBe(6);
  });

  it('retitles a nested node and leaves untouched branches as they were', () => {
    const next = retitle(tree, 'q3', 'Q4 roadmap');
    expect(next[0]!.children[0]!.children[0]!.title).toBe('Q4 roadmap');
    expect(next[1]).toBe(tree[1]);
    expect(retitle(tree, 'q3', 'Q3 roadmap')).toBe(tree);
  });
});
