// The drag data of a tree row. A private type, not plain text: a row dropped
// on the editor beside the tree (or any text field) must not insert its id.
export const NODE_DRAG_TYPE = 'application/x-pennory-tree-node';

export function carriesNode(data: DataTransfer | null): boolean {
  return Boolean(data && [...data.types].includes(NODE_DRAG_TYPE));
}
