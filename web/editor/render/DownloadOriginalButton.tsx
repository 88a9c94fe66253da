// Downloads an image's original file; shows progress and, on failure, the
// message beside the button.
import { useState } from 'react';
import { Download, LoaderCircle } from 'lucide-react';
import { errorMessage, type Attachment } from '../../core/api';
import { translate } from '../../i18n/core';
import { downloadOriginal } from './originalDownload';

export function DownloadOriginalButton({
  attachment,
}: {
  attachment: Pick<Attachment, 'id' | 'name' | 'mime' | 'original_mime'>;
}) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  return (
    <span className="download-original">
      <button
        type="button"
        className="button button-quiet"
        disabled={busy}
        onClick={(event) => {
          event.stopPropagation();
          setBusy(true);
          setError(null);
          downloadOriginal(attachment)
            .catch((e: unknown) => setError(errorMessage(e)))
            .finally(() => setBusy(false));
        }}
      >
        {busy ? (
          <LoaderCircle size={14} className="spin" aria-hidden="true" />
        ) : (
          <Download size={14} aria-hidden="true" />
        )}
        {busy ? translate('image.downloading') : translate('image.downloadOriginal')}
      </button>
      {error && (
        <span className="download-original-error" role="alert">
          {error}
        </span>
      )}
    </span>
  );
}
