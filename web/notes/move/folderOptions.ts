// The folders of a space tree as a flat option list, depth first in tree
// order, leaving out one node and everything below it (a folder cannot move
// into itself or its own descendants).
import type { TreeNode } from '../../core/api';

export interface FolderOption {
  id: string;
  title: string;
  depth: number;
}

/** One ideographic space per level of depth. */
export const INDENT = '\u3000';

export function folderOptions(
  nodes: readonly TreeNode[],
  excludeId?: string | null,
): FolderOption[] {
  const out: FolderOption[] = [];
  const walk = (list: readonly TreeNode[], depth: number) => {
    for (const node of list) {
      if (node.kind !== 'folder' || node.id === excludeId) continue;
      out.push({ id: node.id, title: node.title, depth });
      walk(node.children ?? [], depth + 1);
    }
  };
  walk(nodes, 0);
  return out;
}
