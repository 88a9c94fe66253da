import { useEffect, useRef } from 'react';
import { Dialog } from '../../core/frame/Dialog';
import { translate } from '../../i18n/core';

interface SignOutDialogProps {
  open: boolean;
  email: string | undefined;
  onConfirm: () => void;
  onClose: () => void;
}

export function SignOutDialog({ open, email, onConfirm, onClose }: SignOutDialogProps) {
  const confirm = useRef<HTMLButtonElement>(null);

  // Runs after the dialog has opened (and moved focus to its first control).
  useEffect(() => {
    if (open) confirm.current?.focus();
  }, [open]);

  return (
    <Dialog
      open={open}
      title={translate('settings.account.signOutTitle')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            {translate('common.cancel')}
          </button>
          <button type="button" className="button button-primary" ref={confirm} onClick={onConfirm}>
            {translate('settings.account.signOut')}
          </button>
        </>
      }
    >
      <p className="dialog-message">
        {email
          ? translate('settings.account.signOutMessage', { email })
          : translate('settings.account.signOutMessageCurrent')}
      </p>
    </Dialog>
  );
}
