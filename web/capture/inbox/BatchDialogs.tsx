// The dialogs of the batch actions: move (the shared move dialog), tag and
// trash. The batch's error shows inside the open dialog.
import type { ReactNode } from 'react';
import { Dialog } from '../../core/frame/Dialog';
import { translate } from '../../i18n/core';
import { MoveDialog } from '../../notes/move/MoveDialog';
import type { Location } from '../../notes/move/location';
import { TagInput } from '../../notes/tags/TagInput';

export type OpenDialog = 'move' | 'tags' | 'trash' | null;

export interface BatchDialogsProps {
  open: OpenDialog;
  count: number;
  busy: boolean;
  progress: string | null;
  error: string | null;
  chosenTags: string[];
  onChosenTags: (tags: string[]) => void;
  onMove: (to: Location) => void;
  onTags: () => void;
  onTrash: () => void;
  /** `clearError`: the way of closing also drops the batch's report. */
  onClose: (clearError: boolean) => void;
}

function ErrorText({ error }: { error: string | null }): ReactNode {
  return error ? (
    <p className="field-error inbox-dialog-error" role="alert">
      {error}
    </p>
  ) : null;
}

/** Cancel, and the confirm button that shows the batch's progress while it runs. */
function Footer(props: {
  label: string;
  danger?: boolean;
  disabled: boolean;
  working: string | null;
  onCancel: () => void;
  onConfirm: () => void;
}) {
  return (
    <>
      <button type="button" className="button" onClick={props.onCancel}>
        {translate('common.cancel')}
      </button>
      <button
        type="button"
        className={props.danger ? 'button button-danger' : 'button button-primary'}
        disabled={props.disabled}
        onClick={props.onConfirm}
      >
        {props.working || props.label}
      </button>
    </>
  );
}

export function BatchDialogs(props: BatchDialogsProps) {
  const { open, count, busy, progress, error } = props;
  return (
    <>
      <MoveDialog
        open={open === 'move'}
        title={translate('inbox.moveDialog.title', { count })}
        confirmLabel={translate('inbox.batch.move')}
        busy={busy}
        progress={progress}
        error={error}
        onSubmit={props.onMove}
        onClose={() => props.onClose(true)}
      />
      <Dialog
        open={open === 'tags'}
        title={translate('inbox.tagsDialog.title', { count })}
        onClose={() => props.onClose(true)}
        footer={
          <Footer
            label={translate('inbox.tagsDialog.add')}
            disabled={busy || props.chosenTags.length === 0}
            working={busy ? progress : null}
            onCancel={() => props.onClose(false)}
            onConfirm={props.onTags}
          />
        }
      >
        <p className="dialog-message">{translate('inbox.tagsDialog.hint')}</p>
        <TagInput tags={props.chosenTags} onChange={props.onChosenTags} disabled={busy} />
        <ErrorText error={error} />
      </Dialog>
      <Dialog
        open={open === 'trash'}
        title={translate('inbox.trashDialog.title', { count })}
        onClose={() => props.onClose(false)}
        footer={
          <Footer
            label={translate('inbox.trashDialog.confirm')}
            danger
            disabled={busy}
            working={busy ? progress : null}
            onCancel={() => props.onClose(false)}
            onConfirm={props.onTrash}
          />
        }
      >
        <p className="dialog-message">{translate('inbox.trashDialog.message')}</p>
        <ErrorText error={error} />
      </Dialog>
    </>
  );
}
