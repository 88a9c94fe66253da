// Chooses where notes go: the location picker in a dialog. The caller does
// the move in its submit handler and passes busy, progress and error back.
import { useEffect, useState } from 'react';
import { Dialog } from '../../core/frame/Dialog';
import { translate } from '../../i18n/core';
import { LocationPicker } from './LocationPicker';
import { NO_LOCATION, type Location } from './location';

export interface MoveDialogProps {
  open: boolean;
  title: string;
  initial?: Location;
  /** A node that, with everything below it, cannot be the target. */
  excludeId?: string | null;
  confirmLabel?: string;
  busy?: boolean;
  error?: string | null;
  /** Shown on the confirm button while busy, e.g. "2 / 5". */
  progress?: string | null;
  onSubmit: (location: Location) => void;
  onClose: () => void;
}

export function MoveDialog(props: MoveDialogProps) {
  const { open, title, initial = NO_LOCATION, excludeId, busy, error, progress } = props;
  const [location, setLocation] = useState<Location>(initial);

  useEffect(() => {
    if (open) setLocation(initial);
    // Each opening starts from the initial location, later renders keep the edit.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const canConfirm = !busy && location.space_id !== null;
  return (
    <Dialog
      open={open}
      title={title}
      onClose={props.onClose}
      footer={
        <>
          <button type="button" className="button" onClick={props.onClose}>
            {translate('common.cancel')}
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={!canConfirm}
            onClick={() => canConfirm && props.onSubmit(location)}
          >
            {busy
              ? progress || translate('note.move.busy')
              : (props.confirmLabel ?? translate('common.ok'))}
          </button>
        </>
      }
    >
      <LocationPicker value={location} onChange={setLocation} excludeId={excludeId} />
      {error && (
        <p className="field-error" role="alert">
          {error}
        </p>
      )}
    </Dialog>
  );
}
