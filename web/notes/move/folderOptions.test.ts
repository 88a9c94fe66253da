import { describe, expect, it } from 'vitest';
import type { TreeNode } from '../../core/api';
import { folderOptions } from './folderOptions';

const folder = (id: string, children: TreeNode[] = []): TreeNode => ({
  id,
  kind: 'folder',
  title: id.toUpperCase(),
  children,
});
const doc = (id: string): TreeNode => ({ id, kind: 'doc', title: id, children: [] });

// a ─ b ─ c, a ─ d (doc), e, f (memo at the top)
const tree = [
  folder('a', [folder('b', [folder('c')]), doc('d')]),
  folder('e'),
  { ...doc('f'), kind: 'memo' as const },
];

describe('the folder options of a tree', () => {
  it.each([
    ['nothing excluded', null, ['a:0', 'b:1', 'c:2', 'e:0']],
    ['a folder and everything below it', 'b', ['a:0', 'e:0']],
    ['a top folder', 'a', ['e:0']],
    ['a leaf', 'c', ['a:0', 'b:1', 'e:0']],
    ['an id that is not a folder', 'd', ['a:0', 'b:1', 'c:2', 'e:0']],
  ])('%s', (_name, exclude, expected) => {
    expect(folderOptions(tree, exclude).map((o) => `${o.id}:${o.depth}`)).toEqual(expected);
  });
});
