// The confirmation before revoking one item of a list (a token, an invite):
// which item is asked about, the request in flight and its failure, shaped as
// the props of ConfirmDialog.
import { useState } from 'react';
import { errorMessage } from '../../core/api';

export interface RevokeConfirm<T> {
  /** The item the dialog asks about, or null while it is closed. */
  target: T | null;
  /** Opens the dialog for `item`, without the last attempt's error. */
  ask: (item: T) => void;
  /** Spread onto ConfirmDialog. */
  dialog: {
    open: boolean;
    busy: boolean;
    error: string | null;
    onConfirm: () => void;
    onClose: () => void;
  };
}

/**
 * `revoke` makes the request and updates the list; when it resolves the dialog
 * closes, when it throws the dialog stays open with `failure(message)`.
 */
export function useRevokeConfirm<T>(
  revoke: (item: T) => Promise<void>,
  failure: (error: string) => string,
): RevokeConfirm<T> {
  const [target, setTarget] = useState<T | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const confirm = async () => {
    if (!target || busy) return;
    setBusy(true);
    try {
      await revoke(target);
      setTarget(null);
    } catch (e) {
      setError(failure(errorMessage(e)));
    } finally {
      setBusy(false);
    }
  };

  return {
    target,
    ask: (item) => {
      setError(null);
      setTarget(item);
    },
    dialog: {
      open: target !== null,
      busy,
      error,
      onConfirm: () => void confirm(),
      onClose: () => {
        setTarget(null);
        setError(null);
      },
    },
  };
}
