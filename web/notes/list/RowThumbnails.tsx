// Up to three small images of a note summary; the last carries "+N" for the
// ones not shown.
import type { NoteSummary } from '../../core/api';
import { formatNumber, translate } from '../../i18n/core';
import { safeImageUrl } from '../../editor/render/safeUrl';

export function RowThumbnails({
  summary,
}: {
  summary: Pick<NoteSummary, 'images' | 'image_count'>;
}) {
  const images = summary.images ?? [];
  if (images.length === 0) return null;
  const total = summary.image_count || images.length;
  const more = total - images.length;
  return (
    <span className="row-thumbs" role="img" aria-label={translate('image.count', { count: total })}>
      {images.map((image, i) => {
        const src = safeImageUrl(image.thumb_url);
        return (
          <span key={image.id} className="row-thumb" aria-hidden="true">
            {src && <img src={src} alt="" loading="lazy" decoding="async" draggable={false} />}
            {i === images.length - 1 && more > 0 && (
              <span className="row-thumb-more">+{formatNumber(more)}</span>
            )}
          </span>
        );
      })}
    </span>
  );
}
