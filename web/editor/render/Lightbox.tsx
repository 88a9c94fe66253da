// The full-window image viewer: arrows and swipes move (wrapping around),
// Escape or a click beside the image closes, the focus returns to where it
// was. The neighbours' previews are fetched in advance.
import { useEffect, useRef, useState, type PointerEvent, type ReactNode } from 'react';
import { ChevronLeft, ChevronRight, Download, ExternalLink, LoaderCircle, X } from 'lucide-react';
import { errorMessage, type Attachment } from '../../core/api';
import { formatBytes, formatNumber, translate } from '../../i18n/core';
import { canDownloadOriginal, downloadOriginal } from './originalDownload';
import { safeImageUrl, safeMediaLink } from './safeUrl';
import './lightbox.css';

export interface LightboxProps {
  images: readonly Attachment[];
  start: number;
  onClose: () => void;
  /** The bar's caption (a text or, say, a link to the image's note); the file name without it. */
  caption?: (image: Attachment) => ReactNode;
}

export const SWIPE_MIN_PX = 50;
export const SWIPE_RATIO = 1.5;

const previewOf = (image: Attachment) => safeImageUrl(image.preview_url || image.url);

/** The step a finished swipe asks for: 1 next, -1 previous, 0 none. */
export function swipeStep(dx: number, dy: number): -1 | 0 | 1 {
  if (Math.abs(dx) <= SWIPE_MIN_PX || Math.abs(dx) <= SWIPE_RATIO * Math.abs(dy)) return 0;
  return dx < 0 ? 1 : -1;
}

/** Escape closes, the arrows move; answers whether the key was used. */
function handleKey(
  event: { key: string },
  { move, onClose }: { move: (step: number) => void; onClose: () => void },
): boolean {
  if (event.key === 'Escape') onClose();
  else if (event.key === 'ArrowLeft') move(-1);
  else if (event.key === 'ArrowRight') move(1);
  else return false;
  return true;
}

export function Lightbox({ images, start, onClose, caption }: LightboxProps) {
  const total = images.length;
  const [index, setIndex] = useState(() => Math.min(Math.max(0, start), Math.max(0, total - 1)));
  const [loaded, setLoaded] = useState(false);
  const [download, setDownload] = useState<{ busy: boolean; error: string | null }>({
    busy: false,
    error: null,
  });
  const dialog = useRef<HTMLDialogElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  const swipe = useRef<{ x: number; y: number } | null>(null);
  const image = images[index];

  useEffect(() => {
    const returnTo = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const box = dialog.current;
    if (box && !box.open) box.showModal();
    closeButton.current?.focus();
    return () => {
      if (box?.open) box.close();
      returnTo?.focus();
    };
  }, []);

  useEffect(() => {
    setLoaded(false);
    setDownload({ busy: false, error: null });
    if (total < 2) return;
    for (const step of [-1, 1]) {
      const neighbour = images[(index + step + total) % total];
      const src = neighbour && previewOf(neighbour);
      if (src) new Image().src = src;
    }
  }, [index, images, total]);

  const move = (step: number) => {
    if (total < 2 || step === 0) return;
    setIndex((i) => (i + step + total) % total);
  };
  const keys = useRef({ move, onClose });
  keys.current = { move, onClose };

  // On the document, not the dialog: a button that turns busy drops the focus
  // to the page, and the keys must still work.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!event.defaultPrevented && handleKey(event, keys.current)) event.preventDefault();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  if (!image) return null;

  const onPointerDown = (event: PointerEvent) => {
    swipe.current =
      event.pointerType === 'touch' || event.pointerType === 'pen'
        ? { x: event.clientX, y: event.clientY }
        : null;
  };
  const onPointerUp = (event: PointerEvent) => {
    const from = swipe.current;
    swipe.current = null;
    if (from) move(swipeStep(event.clientX - from.x, event.clientY - from.y));
  };

  const src = previewOf(image);
  const full = safeMediaLink(image.url);
  const dims = image.width && image.height ? `${image.width}×${image.height} · ` : '';
  const title = caption?.(image) || image.name;
  const downloadLabel = download.error
    ? translate('image.downloadOriginalFailed', { error: download.error })
    : translate('image.downloadOriginal');

  return (
    <dialog
      ref={dialog}
      className="lightbox"
      aria-label={translate('image.lightboxLabel', { index: index + 1, total })}
      onKeyDown={(event) => {
        // Kept from a dialog around the grid, which would close as well.
        if (handleKey(event, keys.current)) {
          event.preventDefault();
          event.stopPropagation();
        }
      }}
      onCancel={(event) => {
        event.preventDefault();
        onClose();
      }}
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="lightbox-bar">
        <span className="lightbox-position">
          {formatNumber(index + 1)} / {formatNumber(total)}
        </span>
        <span className="lightbox-caption" title={image.name}>
          {title}
        </span>
        <span className="lightbox-info">
          {dims}
          {formatBytes(image.size)}
        </span>
        {full && (
          <a className="lightbox-link" href={full} target="_blank" rel="noopener noreferrer">
            <ExternalLink size={16} aria-hidden="true" />
            <span>{translate('image.openFull')}</span>
          </a>
        )}
        {canDownloadOriginal() && (
          <button
            type="button"
            className={download.error ? 'icon-button lightbox-failed' : 'icon-button'}
            aria-label={downloadLabel}
            title={downloadLabel}
            disabled={download.busy}
            onClick={() => {
              setDownload({ busy: true, error: null });
              downloadOriginal(image).then(
                () => setDownload({ busy: false, error: null }),
                (e: unknown) => setDownload({ busy: false, error: errorMessage(e) }),
              );
            }}
          >
            {download.busy ? (
              <LoaderCircle size={18} className="spin" aria-hidden="true" />
            ) : (
              <Download size={18} aria-hidden="true" />
            )}
          </button>
        )}
        <button
          ref={closeButton}
          type="button"
          className="icon-button"
          aria-label={translate('common.close')}
          title={translate('image.closeEsc')}
          onClick={onClose}
        >
          <X size={18} aria-hidden="true" />
        </button>
      </div>
      <div
        className="lightbox-stage"
        onPointerDown={onPointerDown}
        onPointerUp={onPointerUp}
        onPointerCancel={() => (swipe.current = null)}
        onClick={(event) => {
          if (event.target === event.currentTarget) onClose();
        }}
      >
        {!loaded && <LoaderCircle size={28} className="spin lightbox-spinner" aria-hidden="true" />}
        {src && (
          <img
            key={image.id}
            src={src}
            alt={image.name}
            draggable={false}
            referrerPolicy="no-referrer"
            onLoad={() => setLoaded(true)}
            onError={() => setLoaded(true)}
          />
        )}
        {total > 1 && (
          <>
            <button
              type="button"
              className="icon-button lightbox-nav lightbox-prev"
              aria-label={translate('image.prev')}
              title={translate('image.prev')}
              onClick={() => move(-1)}
            >
              <ChevronLeft size={24} aria-hidden="true" />
            </button>
            <button
              type="button"
              className="icon-button lightbox-nav lightbox-next"
              aria-label={translate('image.next')}
              title={translate('image.next')}
              onClick={() => move(1)}
            >
              <ChevronRight size={24} aria-hidden="true" />
            </button>
          </>
        )}
      </div>
    </dialog>
  );
}
