// The three dialogs of the space actions.
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { PromptDialog } from '../../core/frame/PromptDialog';
import { translate } from '../../i18n/core';
import type { SpaceAction } from '../spaceActions';

export interface SpaceActionState {
  dialog: SpaceAction | null;
  busy: boolean;
  error: string | null;
}

export interface SpaceDialogsProps {
  state: SpaceActionState;
  onSubmitName: (name: string) => void;
  onConfirmDelete: () => void;
  onClose: () => void;
}

export function SpaceDialogs({ state, onSubmitName, onConfirmDelete, onClose }: SpaceDialogsProps) {
  const { dialog, busy, error } = state;
  return (
    <>
      <PromptDialog
        open={dialog?.kind === 'create'}
        title={translate('space.new')}
        label={translate('space.nameLabel')}
        placeholder={translate('space.create.placeholder')}
        confirmLabel={translate('space.create.confirm')}
        busy={busy}
        error={dialog?.kind === 'create' ? error : null}
        onSubmit={onSubmitName}
        onClose={onClose}
      />
      <PromptDialog
        open={dialog?.kind === 'rename'}
        title={translate('space.rename.title')}
        label={translate('space.nameLabel')}
        initialValue={dialog?.kind === 'rename' ? dialog.space.name : ''}
        confirmLabel={translate('common.save')}
        busy={busy}
        error={dialog?.kind === 'rename' ? error : null}
        onSubmit={onSubmitName}
        onClose={onClose}
      />
      <ConfirmDialog
        open={dialog?.kind === 'delete'}
        danger
        title={translate('space.delete.title')}
        message={
          dialog?.kind === 'delete'
            ? translate('space.delete.message', { name: dialog.space.name })
            : ''
        }
        confirmLabel={translate('space.delete')}
        busy={busy}
        error={dialog?.kind === 'delete' ? error : null}
        onConfirm={onConfirmDelete}
        onClose={onClose}
      />
    </>
  );
}
