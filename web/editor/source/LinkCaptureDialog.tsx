// Saving a link (or a whole share text) as a clip into a given place. After a
// failed move the clip exists: the text turns read-only and a retry only
// moves it.
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { errorMessage, type Note } from '../../core/api';
import { Dialog } from '../../core/frame/Dialog';
import { newClientId } from '../../capture/outbox/clientId';
import { translate, translateRich } from '../../i18n/core';
import { detectLink } from './detectLink';
import { ClipSaveFailure, saveLinkAsClip, type ClipPlace } from './saveLinkAsClip';
import './source.css';
import '../../i18n/catalogue/later/source';

export interface LinkCaptureDialogProps {
  open: boolean;
  /** Where the clip goes, for the messages ("Space / Folder"). */
  where: string;
  place: ClipPlace;
  onClose: () => void;
  onSaved: (note: Note) => void;
}

export function LinkCaptureDialog({
  open,
  where,
  place,
  onClose,
  onSaved,
}: LinkCaptureDialogProps) {
  const [text, setText] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [created, setCreated] = useState<Note | null>(null);
  const [busy, setBusy] = useState(false);
  const clientId = useRef('');
  const field = useRef<HTMLTextAreaElement>(null);
  const fieldId = useId();
  const hintId = useId();

  useEffect(() => {
    if (!open) return;
    setText('');
    setError(null);
    setCreated(null);
    setBusy(false);
    clientId.current = newClientId();
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open]);

  const link = detectLink(text);

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (busy) return;
    if (!link && !created) {
      setError(translate(text.trim() ? 'link.err.noLink' : 'link.err.empty'));
      return;
    }
    setBusy(true);
    setError(null);
    try {
      const note = await saveLinkAsClip({ text, clientId: clientId.current, place, created });
      onSaved(note);
    } catch (failure) {
      if (failure instanceof ClipSaveFailure) {
        if (failure.note) setCreated(failure.note);
        setError(
          failure.stage === 'move'
            ? translate('link.err.move', { where, error: failure.message })
            : translate('link.err.save', { error: failure.message }),
        );
      } else {
        setError(translate('link.err.saveShort', { error: errorMessage(failure) }));
      }
    } finally {
      setBusy(false);
    }
  };

  const primaryLabel = busy
    ? translate('common.saving')
    : error && created
      ? translate('common.retry')
      : translate('common.save');

  return (
    <Dialog
      open={open}
      title={translate('link.title')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            {translate(created ? 'common.close' : 'common.cancel')}
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={busy || (!created && !text.trim())}
            onClick={() => void submit()}
          >
            {primaryLabel}
          </button>
        </>
      }
    >
      <form className="link-capture" onSubmit={(e) => void submit(e)} noValidate>
        <label className="field-label" htmlFor={fieldId}>
          {translate('link.field')}
        </label>
        <textarea
          ref={field}
          id={fieldId}
          className="text-field link-capture-text"
          rows={3}
          value={text}
          readOnly={!!created}
          placeholder={translate('link.placeholder')}
          aria-describedby={hintId}
          aria-invalid={error ? true : undefined}
          onChange={(e) => {
            setText(e.target.value);
            setError(null);
          }}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
              e.preventDefault();
              void submit();
            }
          }}
        />
        <p id={hintId} className="field-hint">
          {translate(link ? 'link.hint' : 'link.hintPaste', { where })}
        </p>
        {link && !error && (
          <p className="link-capture-found">
            {translateRich('link.found', {
              link: <code className="link-capture-url">{link}</code>,
            })}
          </p>
        )}
        {error && (
          <p className="field-error" role="alert">
            {error}
          </p>
        )}
      </form>
    </Dialog>
  );
}
