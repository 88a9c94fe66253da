// The preview of a ready file: image, video, audio or the beginning of a text.
import { useEffect, useState } from 'react';
import { errorMessage, fileText, resolveMediaUrl, type FileItem, type FileText } from '../core/api';
import { Dialog } from '../core/frame/Dialog';
import { formatBytes, translate } from '../i18n/core';
import { SkeletonLines } from '../notes/list/SkeletonLines';
import { webAddress } from './openAddress';
import '../i18n/catalogue/later/files';

function TextPreview({ id }: { id: string }) {
  const [text, setText] = useState<FileText | null>(null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    fileText(id).then(
      (answer) => live && setText(answer),
      (failure: unknown) => live && setError(errorMessage(failure)),
    );
    return () => {
      live = false;
    };
  }, [id]);
  if (error) return <p className="field-error">{error}</p>;
  if (!text) {
    return <SkeletonLines widths={[90, 70, 80, 50]} />;
  }
  return (
    <>
      <pre className="file-preview-text" tabIndex={0}>
        {text.text}
      </pre>
      {text.truncated && <p className="files-hint">{translate('files.preview.truncated')}</p>}
    </>
  );
}

export function PreviewDialog({
  item,
  onClose,
  onDownload,
}: {
  item: FileItem | null;
  onClose: () => void;
  onDownload: (item: FileItem) => void;
}) {
  // Media elements load their address themselves: only a web address may go there.
  const inline = item?.inline_url ? webAddress(item.inline_url, resolveMediaUrl) : null;
  return (
    <Dialog
      open={item !== null}
      wide
      title={item?.name || translate('files.preview.title')}
      onClose={onClose}
      footer={
        item && (
          <>
            <span className="file-preview-size">{formatBytes(item.size ?? 0)}</span>
            <button type="button" className="button" onClick={onClose}>
              {translate('common.close')}
            </button>
            <button
              type="button"
              className="button button-primary"
              onClick={() => onDownload(item)}
            >
              {translate('common.download')}
            </button>
          </>
        )
      }
    >
      {item?.preview === 'image' && inline && (
        <img className="file-preview-media" src={inline} alt={item.name} />
      )}
      {item?.preview === 'video' && inline && (
        <video className="file-preview-media" src={inline} controls preload="metadata" />
      )}
      {item?.preview === 'audio' && inline && <audio src={inline} controls preload="metadata" />}
      {item?.preview === 'text' && <TextPreview id={item.id} />}
    </Dialog>
  );
}
