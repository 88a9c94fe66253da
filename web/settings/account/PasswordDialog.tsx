import { Check, LoaderCircle } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { PasswordField } from '../../auth/PasswordField';
import { FormBanner } from '../../auth/common/FormBanner';
import { describedBy, FormField } from '../../auth/common/FormField';
import { NewPasswordField } from '../../auth/common/NewPasswordField';
import { changePassword } from '../../core/api';
import { Dialog } from '../../core/frame/Dialog';
import { showToast } from '../../core/frame/toasts';
import { translate } from '../../i18n/core';
import { passwordChangeCheck } from './passwordChangeCheck';
import { passwordChangeFailure } from './passwordChangeFailure';

interface PasswordDialogProps {
  open: boolean;
  email: string;
  onClose: () => void;
}

const FORM_ID = 'settings-password-form';

export function PasswordDialog({ open, email, onClose }: PasswordDialogProps) {
  const [current, setCurrent] = useState('');
  const [next, setNext] = useState('');
  const [currentError, setCurrentError] = useState<string | null>(null);
  const [nextError, setNextError] = useState<string | null>(null);
  const [general, setGeneral] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const currentRef = useRef<HTMLInputElement>(null);
  const nextRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!open) return;
    setCurrent('');
    setNext('');
    setCurrentError(null);
    setNextError(null);
    setGeneral(null);
    // After the dialog's own opening has placed the focus.
    currentRef.current?.focus();
  }, [open]);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    setGeneral(null);
    const refused = passwordChangeCheck(current, next);
    if (refused) {
      if (refused.field === 'current') {
        setCurrentError(translate(refused.key));
        currentRef.current?.focus();
      } else {
        setNextError(translate(refused.key));
        nextRef.current?.focus();
      }
      return;
    }
    setSaving(true);
    try {
      await changePassword(current, next);
      showToast({ text: translate('settings.password.changed') });
      onClose();
    } catch (error) {
      const failure = passwordChangeFailure(error);
      if (failure.field === 'current') {
        setCurrentError(failure.text);
        currentRef.current?.focus();
      } else if (failure.field === 'new') {
        setNextError(failure.text);
        nextRef.current?.focus();
      } else {
        setGeneral(failure.text);
      }
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog
      open={open}
      title={translate('settings.account.changePassword')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            {translate('common.cancel')}
          </button>
          <button type="submit" form={FORM_ID} className="button button-primary" disabled={saving}>
            {saving ? (
              <LoaderCircle size={16} className="spin" aria-hidden="true" />
            ) : (
              <Check size={16} aria-hidden="true" />
            )}
            {translate(saving ? 'common.saving' : 'settings.password.save')}
          </button>
        </>
      }
    >
      <form id={FORM_ID} className="dialog-form" onSubmit={(e) => void submit(e)} noValidate>
        {/* Lets password managers file the new password under this account. */}
        <input type="email" name="username" autoComplete="username" value={email} readOnly hidden />
        <FormBanner message={general} />
        <FormField
          id="settings-password-current"
          label={translate('settings.password.current')}
          error={currentError}
        >
          <PasswordField
            id="settings-password-current"
            inputRef={currentRef}
            value={current}
            autoComplete="current-password"
            invalid={Boolean(currentError)}
            describedBy={describedBy('settings-password-current', { error: currentError })}
            onChange={(value) => {
              setCurrent(value);
              setCurrentError(null);
            }}
          />
        </FormField>
        <NewPasswordField
          id="settings-password-new"
          label={translate('settings.password.new')}
          error={nextError}
          inputRef={nextRef}
          value={next}
          onChange={(value) => {
            setNext(value);
            setNextError(null);
          }}
        />
      </form>
    </Dialog>
  );
}
