// Sets or resets one user's storage limit for images or files, in GB.
import { useId, useState, type FormEvent } from 'react';
import { errorMessage, patchUser, type User } from '../../core/api';
import { Dialog } from '../../core/frame/Dialog';
import { showToast } from '../../core/frame/toasts';
import { translate } from '../../i18n/core';
import { StorageMeter } from '../storage/StorageMeter';
import { QUOTA_MAX_GB, quotaGbText, quotaMbFromGb, type QuotaKind } from './adminRules';
import '../../i18n/catalogue/later/settings-admin';

interface QuotaDialogProps {
  target: { user: User; kind: QuotaKind } | null;
  onClose: () => void;
  onSaved: (user: User) => void;
}

export function QuotaDialog(props: QuotaDialogProps) {
  return props.target ? <QuotaForm {...props} target={props.target} /> : null;
}

function QuotaForm({
  target: { user, kind },
  onClose,
  onSaved,
}: QuotaDialogProps & { target: { user: User; kind: QuotaKind } }) {
  const usage = kind === 'images' ? user.storage : user.files_storage;
  const [text, setText] = useState(quotaGbText(usage));
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const formId = useId();
  const fieldId = useId();

  const send = async (mb: number | null) => {
    setBusy(true);
    setError(null);
    try {
      const changed = await patchUser(
        user.id,
        kind === 'images' ? { storage_quota_mb: mb } : { files_quota_mb: mb },
      );
      onSaved(changed);
      showToast({
        text: translate(
          kind === 'images' ? 'settings.quota.imagesSaved' : 'settings.quota.filesSaved',
          { email: user.email },
        ),
      });
      onClose();
    } catch (e) {
      setError(errorMessage(e));
      setBusy(false);
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    const mb = quotaMbFromGb(text, kind);
    if (mb === null) {
      setError(translate('settings.quota.range', { max: QUOTA_MAX_GB[kind] }));
      return;
    }
    void send(mb);
  };

  return (
    <Dialog
      open
      title={translate(
        kind === 'images' ? 'settings.users.imageQuota' : 'settings.users.fileQuota',
      )}
      onClose={onClose}
      footer={
        <>
          {usage?.custom && (
            <button
              type="button"
              className="button admin-quota__reset"
              disabled={busy}
              onClick={() => void send(null)}
            >
              {translate('settings.quota.reset')}
            </button>
          )}
          <button type="button" className="button" onClick={onClose}>
            {translate('common.cancel')}
          </button>
          <button type="submit" form={formId} className="button button-primary" disabled={busy}>
            {translate(busy ? 'common.saving' : 'common.save')}
          </button>
        </>
      }
    >
      <form id={formId} className="dialog-form" onSubmit={submit} noValidate>
        <p className="dialog-message">{user.email}</p>
        {usage && <StorageMeter usage={usage} kind={kind} />}
        <div className="field">
          <label className="field-label" htmlFor={fieldId}>
            {translate('settings.quota.limit')}
          </label>
          <input
            id={fieldId}
            className="text-field"
            type="text"
            inputMode="decimal"
            autoFocus
            value={text}
            aria-invalid={error ? true : undefined}
            aria-describedby={`${fieldId}-hint ${fieldId}-error`}
            onChange={(e) => {
              setText(e.target.value);
              setError(null);
            }}
          />
          <p id={`${fieldId}-hint`} className="field-hint">
            {translate(
              kind === 'images' ? 'settings.quota.imagesHint' : 'settings.quota.filesHint',
            )}
          </p>
          <p id={`${fieldId}-error`} className="field-error" role="alert">
            {error ?? ''}
          </p>
        </div>
      </form>
    </Dialog>
  );
}
