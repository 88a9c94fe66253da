// The doc tree of one space: an accessible tree (tree, group and treeitem
// roles, arrow keys) whose rows are dragged to reorder, with a row menu.
import { useRef, useState, type DragEvent, type KeyboardEvent } from 'react';
import { ChevronDown, ChevronRight, FilePlus } from 'lucide-react';
import type { TreeNode } from '../../core/api';
import { Menu, type MenuItem } from '../../core/frame/Menu';
import { routeHref } from '../../core/router';
import { translate } from '../../i18n/core';
import { KindIcon } from '../list/KindIcon';
import { carriesNode, NODE_DRAG_TYPE } from './treeDrag';
import { dropZone, type DropZone } from './treeRules';
import './doc-tree.css';
import '../../i18n/catalogue/later/space-view';

export type RowAction =
  'newDoc' | 'newFolder' | 'addLink' | 'rename' | 'up' | 'down' | 'move' | 'trash';

export interface DocTreeProps {
  spaceId: string;
  nodes: TreeNode[];
  expanded: ReadonlySet<string>;
  openId: string | null;
  filtering: boolean;
  /** A placement runs: moves are offered again once it ends. */
  locked: boolean;
  onToggle: (folderId: string) => void;
  onAction: (action: RowAction, node: TreeNode, siblings: { index: number; count: number }) => void;
  /** A drop of `draggedId` on `targetId` (null: the tree's empty area). */
  onDrop: (draggedId: string, targetId: string | null, zone: DropZone) => void;
}

interface Hover {
  id: string;
  zone: DropZone;
}

const titleOf = (node: TreeNode) => node.title.trim() || translate('note.untitled');

/** The rows' focus targets in display order, for the arrow keys. */
function focusTargets(tree: HTMLElement): HTMLElement[] {
  return [...tree.querySelectorAll<HTMLElement>('[data-tree-focus]')];
}

export function DocTree(props: DocTreeProps) {
  const { nodes, filtering, locked } = props;
  const [dragged, setDragged] = useState<string | null>(null);
  const [hover, setHover] = useState<Hover | null>(null);
  const treeRef = useRef<HTMLUListElement>(null);
  const canDrag = !filtering;

  const endDrag = () => {
    setDragged(null);
    setHover(null);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLUListElement>) => {
    const tree = treeRef.current;
    const current = event.target as HTMLElement;
    if (!tree || !current.hasAttribute('data-tree-focus')) return;
    const targets = focusTargets(tree);
    const at = targets.indexOf(current);
    const item = current.closest<HTMLElement>('[role="treeitem"]');
    const folderId = item?.dataset.folder;
    let next: HTMLElement | undefined;
    if (event.key === 'ArrowDown') next = targets[at + 1];
    else if (event.key === 'ArrowUp') next = targets[at - 1];
    else if (event.key === 'Home') next = targets[0];
    else if (event.key === 'End') next = targets[targets.length - 1];
    else if (
      event.key === 'ArrowRight' &&
      folderId &&
      item?.getAttribute('aria-expanded') === 'false'
    )
      props.onToggle(folderId);
    else if (event.key === 'ArrowLeft') {
      if (folderId && item?.getAttribute('aria-expanded') === 'true') props.onToggle(folderId);
      else
        next =
          item?.parentElement
            ?.closest<HTMLElement>('[role="treeitem"]')
            ?.querySelector<HTMLElement>('[data-tree-focus]') ?? undefined;
    } else return;
    event.preventDefault();
    next?.focus();
  };

  const renderNodes = (list: TreeNode[], depth: number) =>
    list.map((node, index) => {
      const folder = node.kind === 'folder';
      const open = folder && (filtering || props.expanded.has(node.id));
      const current = node.id === props.openId;
      const title = titleOf(node);
      const zone = hover?.id === node.id ? hover.zone : null;

      const onDragStart = (event: DragEvent) => {
        event.stopPropagation();
        event.dataTransfer.setData(NODE_DRAG_TYPE, node.id);
        event.dataTransfer.effectAllowed = 'move';
        setDragged(node.id);
      };
      const onDragOver = (event: DragEvent<HTMLElement>) => {
        if (!dragged || !carriesNode(event.dataTransfer)) return;
        event.preventDefault();
        event.stopPropagation();
        if (dragged === node.id) {
          if (hover) setHover(null);
          return;
        }
        event.dataTransfer.dropEffect = 'move';
        const box = event.currentTarget.getBoundingClientRect();
        const fraction = box.height > 0 ? (event.clientY - box.top) / box.height : 0.5;
        const next = dropZone(fraction, folder);
        if (hover?.id !== node.id || hover.zone !== next) setHover({ id: node.id, zone: next });
      };
      const onDrop = (event: DragEvent<HTMLElement>) => {
        if (!carriesNode(event.dataTransfer)) return;
        // One drop, one placement: the tree's empty-area handler must not see it too.
        event.preventDefault();
        event.stopPropagation();
        const id = event.dataTransfer.getData(NODE_DRAG_TYPE) || dragged;
        const at = hover?.id === node.id ? hover.zone : null;
        endDrag();
        if (id && at) props.onDrop(id, node.id, at);
      };

      const items: (MenuItem | false)[] = [
        folder && {
          label: translate('space.newDoc'),
          run: () => props.onAction('newDoc', node, { index, count: list.length }),
        },
        folder && {
          label: translate('space.newSubfolder'),
          run: () => props.onAction('newFolder', node, { index, count: list.length }),
        },
        folder && {
          label: translate('space.addLink'),
          run: () => props.onAction('addLink', node, { index, count: list.length }),
        },
        {
          label: translate('common.rename'),
          run: () => props.onAction('rename', node, { index, count: list.length }),
        },
        {
          label: translate('space.moveUp'),
          disabled: index === 0 || filtering || locked,
          run: () => props.onAction('up', node, { index, count: list.length }),
        },
        {
          label: translate('space.moveDown'),
          disabled: index === list.length - 1 || filtering || locked,
          run: () => props.onAction('down', node, { index, count: list.length }),
        },
        {
          label: translate('space.moveTo'),
          run: () => props.onAction('move', node, { index, count: list.length }),
        },
        {
          label: translate('space.trash'),
          danger: true,
          run: () => props.onAction('trash', node, { index, count: list.length }),
        },
      ];

      return (
        <li
          key={node.id}
          role="treeitem"
          aria-level={depth}
          aria-expanded={folder ? open : undefined}
          aria-selected={current}
          aria-current={current ? 'page' : undefined}
          aria-label={title}
          data-folder={folder ? node.id : undefined}
          className="tree-item"
        >
          <div
            className="tree-row"
            data-node={node.id}
            data-zone={zone ?? undefined}
            data-current={current ? 'true' : undefined}
            data-dragging={dragged === node.id ? 'true' : undefined}
            style={{ paddingInlineStart: `${(depth - 1) * 16 + 4}px` }}
            draggable={canDrag}
            onDragStart={canDrag ? onDragStart : undefined}
            onDragEnd={endDrag}
            onDragOver={onDragOver}
            onDragLeave={(event) => {
              if (
                !event.currentTarget.contains(event.relatedTarget as Node | null) &&
                hover?.id === node.id
              )
                setHover(null);
            }}
            onDrop={onDrop}
          >
            {folder ? (
              <>
                <button
                  type="button"
                  className="tree-caret"
                  tabIndex={-1}
                  aria-label={translate(open ? 'space.tree.collapse' : 'space.tree.expand', {
                    name: title,
                  })}
                  onClick={() => props.onToggle(node.id)}
                >
                  {open ? (
                    <ChevronDown size={14} aria-hidden="true" />
                  ) : (
                    <ChevronRight size={14} aria-hidden="true" />
                  )}
                </button>
                <button
                  type="button"
                  className="tree-label"
                  data-tree-focus=""
                  onClick={() => props.onToggle(node.id)}
                >
                  <KindIcon kind="folder" />
                  <span className="tree-title">{title}</span>
                </button>
                {zone === 'inside' && (
                  <span className="tree-drop-tag">{translate('space.tree.dropInside')}</span>
                )}
                <button
                  type="button"
                  className="icon-button tree-tool"
                  aria-label={translate('space.tree.newDocIn', { name: title })}
                  title={translate('space.tree.newDocHere')}
                  onClick={() => props.onAction('newDoc', node, { index, count: list.length })}
                >
                  <FilePlus size={14} aria-hidden="true" />
                </button>
              </>
            ) : (
              <a
                className="tree-label"
                data-tree-focus=""
                href={routeHref(
                  `/space/${encodeURIComponent(props.spaceId)}/${encodeURIComponent(node.id)}`,
                )}
                aria-current={current ? 'page' : undefined}
                draggable={false}
              >
                <span className="tree-caret-space" aria-hidden="true" />
                <KindIcon kind={node.kind} />
                <span className="tree-title">{title}</span>
              </a>
            )}
            <Menu
              small
              className="tree-menu"
              label={translate('space.actionsOf', { name: title })}
              items={items}
            />
          </div>
          {open && (
            <ul role="group" className="tree-group">
              {node.children.length > 0 ? (
                renderNodes(node.children, depth + 1)
              ) : (
                <li
                  role="none"
                  className="tree-empty-folder"
                  style={{ paddingInlineStart: `${depth * 16 + 26}px` }}
                >
                  {translate('space.tree.emptyFolder')}
                </li>
              )}
            </ul>
          )}
        </li>
      );
    });

  return (
    <div
      className="tree-area"
      onDragOver={(event) => {
        if (dragged && carriesNode(event.dataTransfer)) {
          event.preventDefault();
          if (hover) setHover(null);
        }
      }}
      onDrop={(event) => {
        if (!carriesNode(event.dataTransfer)) return;
        event.preventDefault();
        const id = event.dataTransfer.getData(NODE_DRAG_TYPE) || dragged;
        endDrag();
        if (id) props.onDrop(id, null, 'after');
      }}
    >
      <ul
        role="tree"
        className="doc-tree"
        aria-label={translate('space.tree.label')}
        ref={treeRef}
        onKeyDown={onKeyDown}
      >
        {renderNodes(nodes, 1)}
      </ul>
    </div>
  );
}
