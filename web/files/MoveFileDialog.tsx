// "Move to…": browse to a folder and move the item there.
import { useState } from 'react';
import { errorMessage, patchFile, type FileItem } from '../core/api';
import { Dialog } from '../core/frame/Dialog';
import { showToast } from '../core/frame/toasts';
import { translate } from '../i18n/core';
import { FolderBrowser, useFolderBrowser } from './FolderBrowser';
import '../i18n/catalogue/later/files';

export function MoveFileDialog({
  item,
  onClose,
  onMoved,
}: {
  item: FileItem | null;
  onClose: () => void;
  onMoved: () => void;
}) {
  const browser = useFolderBrowser(item !== null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const here = item !== null && browser.folder === (item.parent_id ?? null);
  const close = () => {
    if (busy) return;
    setError(null);
    onClose();
  };
  const confirm = async () => {
    if (!item || busy) return;
    const name = browser.name;
    setBusy(true);
    setError(null);
    try {
      await patchFile(item.id, { parent_id: browser.folder });
      setBusy(false);
      onClose();
      showToast({ text: translate('files.movedTo', { name }) });
      onMoved();
    } catch (failure) {
      setBusy(false);
      setError(errorMessage(failure));
    }
  };
  return (
    <Dialog
      open={item !== null}
      title={
        item
          ? translate('files.move.title', { name: item.name })
          : translate('files.move.titleShort')
      }
      onClose={close}
      footer={
        <>
          <button type="button" className="button" disabled={busy} onClick={close}>
            {translate('common.cancel')}
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={busy || !browser.ready || here}
            onClick={() => void confirm()}
          >
            {busy
              ? translate('files.move.moving')
              : here
                ? translate('files.move.here')
                : translate('files.move.to', { name: browser.name })}
          </button>
        </>
      }
    >
      <FolderBrowser state={browser} excludeId={item?.id} />
      {error && (
        <p className="field-error" role="alert">
          {error}
        </p>
      )}
    </Dialog>
  );
}
