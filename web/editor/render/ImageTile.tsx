// One attachment in a grid: the image as a button that opens the lightbox, or
// a placeholder while it is processed, when it has no preview or did not load.
import { useState } from 'react';
import { ImageIcon, LoaderCircle } from 'lucide-react';
import type { Attachment } from '../../core/api';
import { translate } from '../../i18n/core';
import { canDownloadOriginal } from './originalDownload';
import { DownloadOriginalButton } from './DownloadOriginalButton';
import { safeImageUrl } from './safeUrl';

export interface ImageTileProps {
  attachment: Attachment;
  big?: boolean;
  onOpen?: () => void;
}

export function isReady(attachment: Pick<Attachment, 'state'>): boolean {
  return attachment.state === undefined || attachment.state === 'ready';
}

export function ImageTile({ attachment, big, onOpen }: ImageTileProps) {
  const [failed, setFailed] = useState(false);
  const { name, width, height } = attachment;
  if (attachment.state === 'pending') {
    return (
      <div className="image-tile image-placeholder" title={name}>
        <LoaderCircle size={20} className="spin" aria-hidden="true" />
        <span>{translate('image.processing')}</span>
      </div>
    );
  }
  const src = safeImageUrl(
    big ? attachment.preview_url || attachment.url : attachment.thumb_url || attachment.url,
  );
  if (!isReady(attachment) || failed || !src) {
    const noPreview = !failed;
    return (
      <div className="image-tile image-placeholder" title={name}>
        <ImageIcon size={20} aria-hidden="true" />
        <span>{translate(noPreview ? 'image.noPreview' : 'image.loadFailed')}</span>
        <span className="image-placeholder-name">{name}</span>
        {noPreview && canDownloadOriginal() && <DownloadOriginalButton attachment={attachment} />}
      </div>
    );
  }
  const ratio = big && width && height ? `${width} / ${height}` : undefined;
  return (
    <button
      type="button"
      className={big ? 'image-tile image-tile-big' : 'image-tile'}
      aria-label={translate('image.view', { name })}
      style={ratio ? { aspectRatio: ratio } : undefined}
      onClick={onOpen}
    >
      <img
        src={src}
        alt=""
        loading="lazy"
        decoding="async"
        draggable={false}
        referrerPolicy="no-referrer"
        onError={() => setFailed(true)}
      />
    </button>
  );
}
