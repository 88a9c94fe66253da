// The tree's node dialogs (create, rename, move, trash). They share one busy
// flag and one error text: closing any closes all and clears the error.
import { useState } from 'react';
import {
  createNote,
  deleteNote,
  errorMessage,
  moveNote,
  type Space,
  type TreeNode,
} from '../../core/api';
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { PromptDialog } from '../../core/frame/PromptDialog';
import { showToast } from '../../core/frame/toasts';
import { navigate } from '../../core/router';
import { newClientId } from '../../capture/outbox/clientId';
import { translate } from '../../i18n/core';
import type { Location } from '../move/location';
import { MoveDialog } from '../move/MoveDialog';
import { patchWithConflictRetry } from '../saving/patchWithConflictRetry';
import { getNote } from '../../core/api';
import { refreshWorkspace } from '../workspace';
import type { SpaceTree } from './spaceTree';
import { childrenOf } from './treeRules';
import '../../i18n/catalogue/later/space-view';

export type NodeDialog =
  | { type: 'create'; kind: 'doc' | 'folder'; parentId: string | null }
  | { type: 'rename'; node: TreeNode }
  | { type: 'move'; node: TreeNode }
  | { type: 'trash'; node: TreeNode };

export interface TreeDialogsProps {
  spaceId: string;
  spaces: Space[] | null;
  tree: SpaceTree;
  openId: string | null;
  dialog: NodeDialog | null;
  onClose: () => void;
}

const spacePath = (id: string) => `/space/${encodeURIComponent(id)}`;
const nameOf = (node: TreeNode) => node.title.trim() || translate('note.untitled');

export function TreeDialogs({ spaceId, spaces, tree, openId, dialog, onClose }: TreeDialogsProps) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const close = () => {
    if (busy) return;
    setError(null);
    onClose();
  };

  /** Runs the dialog's work; a failure stays in the dialog with the input. */
  const run = async (work: () => Promise<void>) => {
    if (busy) return;
    setBusy(true);
    setError(null);
    try {
      await work();
      setBusy(false);
      onClose();
    } catch (e) {
      setBusy(false);
      setError(errorMessage(e));
    }
  };

  const create = (text: string) =>
    dialog?.type === 'create' &&
    void run(async () => {
      const note = await createNote({
        kind: dialog.kind,
        title: text.trim(),
        body_md: '',
        status: 'filed',
        space_id: spaceId,
        parent_id: dialog.parentId,
        client_id: newClientId(),
      });
      if (dialog.parentId) tree.expand([dialog.parentId]);
      void refreshWorkspace();
      if (dialog.kind === 'doc') navigate(`${spacePath(spaceId)}/${encodeURIComponent(note.id)}`);
    });

  const rename = (text: string) =>
    dialog?.type === 'rename' &&
    void run(async () => {
      // The tree holds no versions: learn the current one, retry once on a conflict.
      const note = await getNote(dialog.node.id);
      await patchWithConflictRetry(note, () => ({ title: text.trim() }));
      void refreshWorkspace();
    });

  const move = (location: Location) =>
    dialog?.type === 'move' &&
    void run(async () => {
      const target = location.space_id;
      if (!target) return;
      if (target === spaceId) {
        const snapshot = tree.getSnapshot().tree ?? [];
        const index = childrenOf(snapshot, location.parent_id).length;
        const placed = await tree.place(dialog.node.id, location.parent_id, index);
        if (!placed) throw new Error(translate('note.move.busy'));
        return;
      }
      await moveNote(dialog.node.id, { space_id: target, parent_id: location.parent_id });
      void refreshWorkspace();
      const name = spaces?.find((s) => s.id === target)?.name ?? '';
      if (openId === dialog.node.id) navigate(spacePath(spaceId));
      showToast({
        text: translate('space.movedTo', { name }),
        action: { label: translate('space.open'), run: () => navigate(spacePath(target)) },
      });
    });

  const trash = () =>
    dialog?.type === 'trash' &&
    void run(async () => {
      await deleteNote(dialog.node.id);
      if (openId === dialog.node.id) navigate(spacePath(spaceId));
      void refreshWorkspace();
      showToast({ text: translate('space.trashed') });
    });

  const trashNode = dialog?.type === 'trash' ? dialog.node : null;
  const blocked = trashNode !== null && trashNode.children.length > 0;

  return (
    <>
      <PromptDialog
        open={dialog?.type === 'create'}
        title={translate(
          dialog?.type === 'create' && dialog.kind === 'folder'
            ? 'space.newFolder'
            : 'space.newDoc',
        )}
        label={translate(
          dialog?.type === 'create' && dialog.kind === 'folder'
            ? 'space.folderName'
            : 'space.docTitle',
        )}
        confirmLabel={translate('space.create.confirm')}
        busy={busy}
        error={dialog?.type === 'create' ? error : null}
        onSubmit={create}
        onClose={close}
      />
      <PromptDialog
        open={dialog?.type === 'rename'}
        title={translate('common.rename')}
        label={translate('space.nameLabel')}
        initialValue={dialog?.type === 'rename' ? dialog.node.title : ''}
        confirmLabel={translate('common.save')}
        busy={busy}
        error={dialog?.type === 'rename' ? error : null}
        onSubmit={rename}
        onClose={close}
      />
      <MoveDialog
        open={dialog?.type === 'move'}
        title={
          dialog?.type === 'move' ? translate('space.moveItem', { name: nameOf(dialog.node) }) : ''
        }
        initial={{ space_id: spaceId, parent_id: null }}
        excludeId={dialog?.type === 'move' ? dialog.node.id : null}
        confirmLabel={translate('space.moveConfirm')}
        busy={busy}
        error={dialog?.type === 'move' ? error : null}
        onSubmit={move}
        onClose={close}
      />
      <ConfirmDialog
        open={trashNode !== null}
        title={translate('space.trashDlg.title')}
        message={
          trashNode
            ? blocked
              ? translate('space.trashDlg.folderNotEmpty', {
                  name: nameOf(trashNode),
                  count: trashNode.children.length,
                })
              : translate('space.trashDlg.message', { name: nameOf(trashNode) })
            : ''
        }
        confirmLabel={translate(blocked ? 'space.dismiss' : 'space.trash')}
        danger={!blocked}
        busy={busy}
        error={trashNode ? error : null}
        onConfirm={() => (blocked ? close() : trash())}
        onClose={close}
      />
    </>
  );
}
