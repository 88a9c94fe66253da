// Saving a share's files into the file store: choose a folder, then the files
// are read from the receiver and handed to the upload queue.
import { useState } from 'react';
import { File as FileIcon, FileImage, Loader2 } from 'lucide-react';
import { errorMessage } from '../../core/api';
import { showToast } from '../../core/frame/toasts';
import { navigate } from '../../core/router';
import { formatBytes, translate } from '../../i18n/core';
import { FolderBrowser, useFolderBrowser } from '../../files/FolderBrowser';
import { uploads } from '../../files/upload/uploads';
import type { PendingShare } from '../pendingShares';
import { releaseWhenUploaded } from './releaseAfterUpload';
import { readSharedFile } from './shareDeps';
import { droppedText, planShareFiles } from './shareFiles';
import '../../i18n/catalogue/later/capture-share';

export function ShareFilesForm({
  share,
  onDiscard,
  onSaved,
}: {
  share: PendingShare;
  onDiscard: () => void;
  /** The share leaves the list without releasing its files (the uploads still read them). */
  onSaved: () => void;
}) {
  const browser = useFolderBrowser(true);
  const [reading, setReading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const usage = browser.listing?.usage ?? null;
  const plan = planShareFiles(share.files, usage);
  const dropped = droppedText(share.text);

  const submit = async () => {
    if (reading || plan.accepted.length === 0) return;
    setReading(true);
    setError(null);
    const blobs: File[] = [];
    for (const f of plan.accepted) {
      try {
        const blob = await readSharedFile(f);
        blobs.push(new File([blob], f.name, { type: f.mime }));
      } catch {
        setReading(false);
        setError(translate('share.file.readFailed', { name: f.name }));
        return;
      }
    }
    try {
      const keys = uploads.add(blobs, browser.folder, browser.name);
      releaseWhenUploaded(
        keys,
        plan.accepted.map((f) => f.path),
      );
      showToast({ text: translate('share.file.uploading', { name: browser.name }) });
      onSaved();
      navigate(browser.folder ? `/files/${encodeURIComponent(browser.folder)}` : '/files');
    } catch (failure) {
      setReading(false);
      setError(translate('share.file.readFailedAny', { error: errorMessage(failure) }));
    }
  };

  return (
    <div className="share-form">
      <p className="field-label">{translate('share.file.count', { count: share.files.length })}</p>
      <ul className="share-files">
        {share.files.map((f) => (
          <li key={f.path} className="share-file">
            {f.mime.startsWith('image/') ? (
              <FileImage size={18} aria-hidden="true" />
            ) : (
              <FileIcon size={18} aria-hidden="true" />
            )}
            <span className="share-file-name">{f.name}</span>
            <span
              className={
                plan.overLimit.has(f.path) ? 'share-file-size share-refused' : 'share-file-size'
              }
            >
              {plan.overLimit.has(f.path)
                ? translate('share.file.overLimit', {
                    size: formatBytes(usage?.max_file_bytes ?? 0),
                  })
                : f.size !== undefined
                  ? formatBytes(f.size)
                  : ''}
            </span>
          </li>
        ))}
      </ul>
      {dropped && (
        <p className="share-hint">{translate('share.file.textDropped', { text: dropped })}</p>
      )}
      <p className="field-label">{translate('share.file.saveTo')}</p>
      <FolderBrowser state={browser} />
      {plan.quotaExceeded && usage && (
        <p className="share-banner share-banner-warn" role="status">
          {translate('share.file.quota', {
            used: formatBytes(usage.used_bytes),
            quota: formatBytes(usage.quota_bytes),
            need: formatBytes(plan.need),
          })}
        </p>
      )}
      {error && (
        <p className="share-banner share-banner-error" role="alert">
          {error}
        </p>
      )}
      <div className="share-actions">
        <button type="button" className="button" disabled={reading} onClick={onDiscard}>
          {translate('share.discard')}
        </button>
        <button
          type="button"
          className="button button-primary"
          disabled={plan.accepted.length === 0 || !browser.ready || plan.quotaExceeded || reading}
          onClick={() => void submit()}
        >
          {reading ? (
            <>
              <Loader2 size={16} aria-hidden="true" className="share-spin" />
              {translate('share.file.reading')}
            </>
          ) : (
            translate('share.file.submit', { name: browser.name })
          )}
        </button>
      </div>
    </div>
  );
}
