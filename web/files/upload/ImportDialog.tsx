// "Import from URL": the server downloads the file in the background into the
// current folder; the listing then shows it as importing.
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { errorMessage, importFile } from '../../core/api';
import { Dialog } from '../../core/frame/Dialog';
import { showToast } from '../../core/frame/toasts';
import { translate } from '../../i18n/core';
import { importableLink } from './importLink';
import '../../i18n/catalogue/later/files';

export interface ImportDialogProps {
  open: boolean;
  folderId: string | null;
  folderName: string;
  onClose: () => void;
  onStarted: () => void;
}

export function ImportDialog({
  open,
  folderId,
  folderName,
  onClose,
  onStarted,
}: ImportDialogProps) {
  const [url, setUrl] = useState('');
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const urlRef = useRef<HTMLInputElement>(null);
  const urlId = useId();
  const nameId = useId();
  const errorId = useId();

  useEffect(() => {
    if (!open) return;
    setUrl('');
    setName('');
    setError(null);
    const frame = requestAnimationFrame(() => urlRef.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open]);

  const close = () => {
    if (busy) return;
    setError(null);
    onClose();
  };

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (busy) return;
    const link = url.trim();
    if (!importableLink(link)) {
      setError(translate('files.import.badUrl'));
      return;
    }
    setBusy(true);
    setError(null);
    try {
      const trimmed = name.trim();
      await importFile({ url: link, ...(trimmed ? { name: trimmed } : {}), parent_id: folderId });
      setBusy(false);
      onClose();
      showToast({ text: translate('files.importStarted') });
      onStarted();
    } catch (failure) {
      setBusy(false);
      setError(errorMessage(failure));
    }
  };

  return (
    <Dialog
      open={open}
      title={translate('files.import')}
      onClose={close}
      footer={
        <>
          <button type="button" className="button" disabled={busy} onClick={close}>
            {translate('common.cancel')}
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={busy}
            onClick={() => void submit()}
          >
            {busy ? translate('files.import.submitting') : translate('files.import.start')}
          </button>
        </>
      }
    >
      <form className="files-form" onSubmit={(e) => void submit(e)} noValidate>
        <label className="field-label" htmlFor={urlId}>
          {translate('files.import.url')}
        </label>
        <input
          ref={urlRef}
          id={urlId}
          type="url"
          className="text-field"
          value={url}
          placeholder="https://example.com/report-2026.pdf"
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? errorId : undefined}
          onChange={(e) => {
            setUrl(e.target.value);
            setError(null);
          }}
        />
        <label className="field-label" htmlFor={nameId}>
          {translate('files.import.saveAs')}
        </label>
        <input
          id={nameId}
          className="text-field"
          value={name}
          maxLength={120}
          placeholder={translate('files.import.namePlaceholder')}
          onChange={(e) => setName(e.target.value)}
        />
        <p className="files-hint">{translate('files.import.hint', { folder: folderName })}</p>
        <p id={errorId} className="field-error" role={error ? 'alert' : undefined}>
          {error}
        </p>
        <button type="submit" hidden tabIndex={-1} aria-hidden="true" />
      </form>
    </Dialog>
  );
}
