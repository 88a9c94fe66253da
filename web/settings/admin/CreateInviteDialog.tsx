// Creates an invite (uses, days, note), then shows its code and link.
import { useId, useState, type FormEvent } from 'react';
import { LoaderCircle } from 'lucide-react';
import { createInvite, errorMessage, type Invite } from '../../core/api';
import { FormBanner } from '../../auth/common/FormBanner';
import { Dialog } from '../../core/frame/Dialog';
import { formatDate, translate } from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import { INVITE_DAYS, INVITE_USES, wholeInRange } from './adminRules';
import '../../i18n/catalogue/later/settings-admin';

const NOTE_MAX = 60;

interface CreateInviteDialogProps {
  open: boolean;
  linkFor: (invite: Invite) => string | null;
  onClose: () => void;
  onCreated: (invite: Invite) => void;
}

export function CreateInviteDialog(props: CreateInviteDialogProps) {
  // Every opening starts afresh.
  return props.open ? <CreateInviteForm {...props} /> : null;
}

function CreateInviteForm({ linkFor, onClose, onCreated }: CreateInviteDialogProps) {
  const [uses, setUses] = useState('1');
  const [days, setDays] = useState('7');
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const [banner, setBanner] = useState<string | null>(null);
  const [created, setCreated] = useState<Invite | null>(null);
  const formId = useId();
  const usesId = useId();
  const daysId = useId();
  const noteId = useId();

  const maxUses = wholeInRange(uses, INVITE_USES);
  const expiresInDays = wholeInRange(days, INVITE_DAYS);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || maxUses === null || expiresInDays === null) return;
    setBusy(true);
    setBanner(null);
    try {
      const trimmed = note.trim();
      const invite = await createInvite({
        max_uses: maxUses,
        expires_in_days: expiresInDays,
        ...(trimmed ? { note: trimmed } : {}),
      });
      onCreated(invite);
      setCreated(invite);
    } catch (error) {
      setBanner(translate('settings.invites.createFailed', { error: errorMessage(error) }));
    } finally {
      setBusy(false);
    }
  };

  if (created) {
    const link = linkFor(created);
    return (
      <Dialog
        open
        title={translate('settings.invites.createdTitle')}
        onClose={onClose}
        footer={
          <button type="button" className="button button-primary" onClick={onClose}>
            {translate('settings.done')}
          </button>
        }
      >
        <div className="dialog-form">
          <p className="dialog-message">
            {translate('settings.invites.createdMessage', {
              count: created.max_uses,
              date: formatDate(created.expires_at),
            })}
          </p>
          <div className="admin-created__code">
            <code className="admin-created__value" tabIndex={0}>
              {created.code}
            </code>
            <CopyButton
              text={created.code}
              label={translate('settings.invites.copyCode')}
              className="button-small"
            />
          </div>
          {link ? (
            <div className="admin-created__link">
              <span className="field-label">{translate('settings.invites.linkLabel')}</span>
              <code className="admin-created__url">{link}</code>
              <CopyButton
                text={link}
                label={translate('settings.invites.copyLink')}
                copiedLabel={translate('settings.invites.linkCopied')}
                className="button-primary"
              />
            </div>
          ) : (
            <p className="field-hint">{translate('settings.invites.codeOnly')}</p>
          )}
        </div>
      </Dialog>
    );
  }

  const numberField = (
    id: string,
    label: string,
    hint: string,
    value: string,
    valid: boolean,
    set: (v: string) => void,
  ) => (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <input
        id={id}
        className="text-field"
        type="number"
        inputMode="numeric"
        value={value}
        aria-invalid={valid ? undefined : true}
        aria-describedby={`${id}-hint`}
        onChange={(e) => set(e.target.value)}
      />
      <p id={`${id}-hint`} className={valid ? 'field-hint' : 'field-error'}>
        {hint}
      </p>
    </div>
  );

  return (
    <Dialog
      open
      title={translate('settings.invites.create')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            {translate('common.cancel')}
          </button>
          <button
            type="submit"
            form={formId}
            className="button button-primary"
            disabled={busy || maxUses === null || expiresInDays === null}
          >
            {busy && <LoaderCircle size={16} className="spin" aria-hidden="true" />}
            {translate('settings.invites.generate')}
          </button>
        </>
      }
    >
      <form id={formId} className="dialog-form" onSubmit={(e) => void submit(e)} noValidate>
        <FormBanner message={banner} />
        {numberField(
          usesId,
          translate('settings.invites.maxUses'),
          translate('settings.invites.maxUsesHint'),
          uses,
          maxUses !== null,
          setUses,
        )}
        {numberField(
          daysId,
          translate('settings.invites.days'),
          translate('settings.invites.daysHint'),
          days,
          expiresInDays !== null,
          setDays,
        )}
        <div className="field">
          <label className="field-label" htmlFor={noteId}>
            {translate('settings.invites.note')}{' '}
            <span className="field-hint">{translate('settings.optional')}</span>
          </label>
          <input
            id={noteId}
            className="text-field"
            type="text"
            value={note}
            maxLength={NOTE_MAX}
            placeholder={translate('settings.invites.notePlaceholder')}
            onChange={(e) => setNote(e.target.value)}
          />
        </div>
      </form>
    </Dialog>
  );
}
