// One space view's tree state: the loaded tree (null while loading), its
// error, the open folders, the move-error banner and the placement lock.
// Loads carry a sequence number so a late answer never replaces a newer one;
// placements run one at a time, so a second drop or a quick second "move up"
// cannot interleave its renumbering with the first.
import { errorMessage, moveNote, tree as fetchTree, type TreeNode } from '../../core/api';
import { createStore, readOnly, type ReadableStore } from '../../core/store';
import { translate } from '../../i18n/core';
import { refreshWorkspace } from '../workspace';
import { readExpanded, withExpanded, writeExpanded } from './expandedFolders';
import { childrenOf, locate, placement, retitle } from './treeRules';
import '../../i18n/catalogue/later/space-view';

export interface SpaceTreeState {
  tree: TreeNode[] | null;
  error: string | null;
  expanded: ReadonlySet<string>;
  moveError: string | null;
  /** A placement is running: moves are refused until it ends. */
  placing: boolean;
}

export interface SpaceTreeDeps {
  load(spaceId: string): Promise<TreeNode[]>;
  move(
    id: string,
    target: { space_id: string; parent_id: string | null; sort_order: number },
  ): Promise<unknown>;
  refresh(): Promise<void>;
}

const defaultDeps: SpaceTreeDeps = {
  load: fetchTree,
  move: (id, target) => moveNote(id, target),
  refresh: refreshWorkspace,
};

export interface SpaceTree extends ReadableStore<SpaceTreeState> {
  load(silent?: boolean): void;
  toggle(folderId: string): void;
  expand(folderIds: readonly string[]): void;
  /** Places the node among the parent's children at the index; false when refused (busy). */
  place(nodeId: string, parentId: string | null, index: number): Promise<boolean>;
  /** Moves the node one place up (-1) or down (+1) among its siblings. */
  step(nodeId: string, by: -1 | 1): Promise<boolean>;
  retitle(id: string, title: string): void;
  dismissMoveError(): void;
  dispose(): void;
}

export function createSpaceTree(spaceId: string, deps: SpaceTreeDeps = defaultDeps): SpaceTree {
  const store = createStore<SpaceTreeState>({
    tree: null,
    error: null,
    expanded: readExpanded(),
    moveError: null,
    placing: false,
  });
  let seq = 0;
  let disposed = false;

  const expand = (ids: readonly string[]) => {
    const { expanded } = store.getSnapshot();
    const next = withExpanded(expanded, ids);
    if (next === expanded) return;
    store.update((s) => ({ ...s, expanded: next }));
    writeExpanded(next);
  };

  const load = (silent = false) => {
    const mine = ++seq;
    if (!silent) store.update((s) => ({ ...s, tree: null, error: null }));
    deps.load(spaceId).then(
      (tree) => {
        if (disposed || mine !== seq) return;
        store.update((s) => ({ ...s, tree, error: null }));
      },
      (error: unknown) => {
        if (disposed || mine !== seq || silent) return;
        store.update((s) => ({ ...s, error: errorMessage(error) }));
      },
    );
  };

  const place = async (nodeId: string, parentId: string | null, index: number) => {
    const { tree, placing } = store.getSnapshot();
    if (placing || !tree) return false;
    store.update((s) => ({ ...s, placing: true, moveError: null }));
    const order = placement(childrenOf(tree, parentId), nodeId, index);
    try {
      for (const { id, sort_order } of order) {
        await deps.move(id, { space_id: spaceId, parent_id: parentId, sort_order });
      }
      if (parentId !== null) expand([parentId]);
    } catch (error) {
      if (!disposed) {
        store.update((s) => ({
          ...s,
          moveError: translate('space.moveFailed', { error: errorMessage(error) }),
        }));
      }
    } finally {
      if (!disposed) store.update((s) => ({ ...s, placing: false }));
      await deps.refresh().catch(() => undefined);
    }
    return true;
  };

  return {
    ...readOnly(store),
    load,
    expand,
    toggle(folderId) {
      const { expanded } = store.getSnapshot();
      const next = new Set(expanded);
      if (!next.delete(folderId)) next.add(folderId);
      store.update((s) => ({ ...s, expanded: next }));
      writeExpanded(next);
    },
    place,
    step(nodeId, by) {
      const tree = store.getSnapshot().tree;
      const spot = tree && locate(tree, nodeId);
      if (!spot) return Promise.resolve(false);
      const index = spot.index + by;
      if (index < 0 || index >= spot.siblings.length) return Promise.resolve(false);
      return place(nodeId, spot.parentId, index);
    },
    retitle(id, title) {
      store.update((s) => {
        if (!s.tree) return s;
        const tree = retitle(s.tree, id, title);
        return tree === s.tree ? s : { ...s, tree };
      });
    },
    dismissMoveError: () => store.update((s) => ({ ...s, moveError: null })),
    dispose() {
      disposed = true;
    },
  };
}
