import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, createEvent, fireEvent, render } from '@testing-library/react';
import type { TreeNode } from '../../core/api';
import { DocTree, type DocTreeProps } from './DocTree';
import { NODE_DRAG_TYPE } from './treeDrag';

const nodes: TreeNode[] = [
  { id: 'f', kind: 'folder', title: 'Folder', children: [] },
  { id: 'a', kind: 'doc', title: 'A', children: [] },
];

/** A drag's data store, as a browser keeps it between the drag's events. */
function fakeTransfer() {
  const data = new Map<string, string>();
  return {
    data,
    get types() {
      return [...data.keys()];
    },
    setData: (type: string, value: string) => data.set(type, value),
    getData: (type: string) => data.get(type) ?? '',
    effectAllowed: 'all',
    dropEffect: 'none',
  };
}

function renderTree(props: Partial<DocTreeProps> = {}) {
  const onDrop = vi.fn();
  const view = render(
    <DocTree
      spaceId="s"
      nodes={nodes}
      expanded={new Set()}
      openId={null}
      filtering={false}
      locked={false}
      onToggle={() => {}}
      onAction={() => {}}
      onDrop={onDrop}
      {...props}
    />,
  );
  const row = (id: string) => view.container.querySelector<HTMLElement>(`[data-node="${id}"]`)!;
  return { view, row, onDrop };
}

afterEach(cleanup);

describe('DocTree drag and drop', () => {
  it('carries the node under a private type only, so a text field it lands on gets nothing', () => {
    const { row } = renderTree();
    const dataTransfer = fakeTransfer();
    fireEvent.dragStart(row('a'), { dataTransfer });
    expect(dataTransfer.types).toEqual([NODE_DRAG_TYPE]);
    expect(dataTransfer.getData('text/plain')).toBe('');
  });

  it('runs one placement for one drop on a row, not a second one for the tree area', () => {
    const { row, onDrop } = renderTree();
    const dataTransfer = fakeTransfer();
    fireEvent.dragStart(row('a'), { dataTransfer });
    vi.spyOn(row('f'), 'getBoundingClientRect').mockReturnValue({ top: 0, height: 40 } as DOMRect);
    // jsdom's drag events carry no pointer position: give this one the row's middle.
    const over = createEvent.dragOver(row('f'), { dataTransfer });
    Object.defineProperty(over, 'clientY', { value: 20 });
    fireEvent(row('f'), over);
    expect(row('f').dataset.zone).toBe('inside');
    fireEvent.drop(row('f'), { dataTransfer });
    expect(onDrop.mock.calls).toEqual([['a', 'f', 'inside']]);
  });

  it('offers no dragging while a filter is active and ignores foreign drags', () => {
    const { row, onDrop } = renderTree({ filtering: true });
    expect(row('a').draggable).toBe(false);
    const files = fakeTransfer();
    files.setData('Files', 'x');
    fireEvent.drop(row('f'), { dataTransfer: files });
    expect(onDrop).not.toHaveBeenCalled();
  });
});
