// The doc tree's pure rules: drop zones, where a drop or a move lands, the
// renumbering of siblings, the title filter and lookups in the loaded tree.
import type { TreeNode } from '../../core/api';

export type DropZone = 'before' | 'after' | 'inside';

/** The zone under the pointer, `fraction` being its height within the row (0 top, 1 bottom). */
export function dropZone(fraction: number, isFolder: boolean): DropZone {
  if (isFolder && fraction > 0.3 && fraction < 0.7) return 'inside';
  return fraction < 0.5 ? 'before' : 'after';
}

export interface Spot {
  /** The node's parent folder, null at the top level. */
  parentId: string | null;
  siblings: TreeNode[];
  index: number;
  /** Ancestor folders, outermost first. */
  ancestors: TreeNode[];
}

/** Where the node sits in the tree, or null when it is not in it. */
export function locate(tree: readonly TreeNode[], id: string): Spot | null {
  const walk = (list: TreeNode[], parents: TreeNode[]): Spot | null => {
    for (let i = 0; i < list.length; i++) {
      const node = list[i]!;
      if (node.id === id) {
        const parent = parents[parents.length - 1];
        return { parentId: parent?.id ?? null, siblings: list, index: i, ancestors: parents };
      }
      const found = walk(node.children, [...parents, node]);
      if (found) return found;
    }
    return null;
  };
  return walk(tree as TreeNode[], []);
}

export function findNode(tree: readonly TreeNode[], id: string): TreeNode | null {
  const spot = locate(tree, id);
  return spot ? spot.siblings[spot.index]! : null;
}

/** True when `id` is somewhere below `node`. */
export function hasDescendant(node: TreeNode, id: string): boolean {
  return node.children.some((child) => child.id === id || hasDescendant(child, id));
}

/** The children of a folder (or the top level for null) in the loaded tree. */
export function childrenOf(tree: readonly TreeNode[], parentId: string | null): TreeNode[] {
  if (parentId === null) return tree as TreeNode[];
  return findNode(tree, parentId)?.children ?? [];
}

/** Documents, clips and quick notes at every depth; folders never count. */
export function countNotes(tree: readonly TreeNode[]): number {
  return tree.reduce(
    (n, node) => n + (node.kind === 'folder' ? 0 : 1) + countNotes(node.children),
    0,
  );
}

export interface SortOrder {
  id: string;
  sort_order: number;
}

/**
 * The new order of a parent's children with `nodeId` placed at `index`: the
 * node is taken out of the list first (so an index counted without it means
 * the same before and after), then every entry gets position × 10.
 */
export function placement(
  siblings: readonly TreeNode[],
  nodeId: string,
  index: number,
): SortOrder[] {
  const ids = siblings.map((n) => n.id).filter((id) => id !== nodeId);
  const at = Math.min(Math.max(0, index), ids.length);
  ids.splice(at, 0, nodeId);
  return ids.map((id, position) => ({ id, sort_order: position * 10 }));
}

export interface Target {
  parentId: string | null;
  index: number;
}

/**
 * Where a drop of `draggedId` on `targetId` lands, or null when it must do
 * nothing: the dragged node is gone, is the target, or holds the target.
 * A null `targetId` is the tree's empty area: the end of the top level.
 */
export function dropTarget(
  tree: readonly TreeNode[],
  draggedId: string,
  targetId: string | null,
  zone: DropZone,
): Target | null {
  const dragged = findNode(tree, draggedId);
  if (!dragged) return null;
  if (targetId === null) {
    return { parentId: null, index: tree.filter((n) => n.id !== draggedId).length };
  }
  if (targetId === draggedId || hasDescendant(dragged, targetId)) return null;
  const spot = locate(tree, targetId);
  if (!spot) return null;
  const target = spot.siblings[spot.index]!;
  if (zone === 'inside' && target.kind === 'folder') {
    return { parentId: target.id, index: target.children.filter((n) => n.id !== draggedId).length };
  }
  const without = spot.siblings.filter((n) => n.id !== draggedId);
  const at = without.findIndex((n) => n.id === targetId);
  return { parentId: spot.parentId, index: at + (zone === 'after' ? 1 : 0) };
}

/**
 * The tree as the title filter shows it: a node whose title holds the query
 * keeps all its children; any other node stays only with its matching
 * branches. An empty query keeps the tree as it is.
 */
export function filterTree(tree: readonly TreeNode[], text: string): TreeNode[] {
  const query = text.trim().toLowerCase();
  if (!query) return tree as TreeNode[];
  const keep = (nodes: readonly TreeNode[]): TreeNode[] =>
    nodes.flatMap((node) => {
      if (node.title.toLowerCase().includes(query)) return [node];
      const children = keep(node.children);
      return children.length > 0 ? [{ ...node, children }] : [];
    });
  return keep(tree);
}

/** The tree with every node of that id given the new title (the same tree when nothing changes). */
export function retitle(tree: readonly TreeNode[], id: string, title: string): TreeNode[] {
  const walk = (nodes: readonly TreeNode[]): readonly TreeNode[] => {
    let changed = false;
    const next = nodes.map((node) => {
      const children = walk(node.children);
      const own = node.id === id && node.title !== title;
      if (!own && children === node.children) return node;
      changed = true;
      return { ...node, title: own ? title : node.title, children: children as TreeNode[] };
    });
    return changed ? next : nodes;
  };
  return walk(tree) as TreeNode[];
}
