// The images of a note: one big, two side by side, or a grid of three and
// more. A tile opens the lightbox over the ready images.
import { useState } from 'react';
import type { Attachment } from '../../core/api';
import { ImageTile, isReady } from './ImageTile';
import { Lightbox } from './Lightbox';
import './images.css';

export interface ImageGridProps {
  attachments: readonly Attachment[];
  /** Lightbox caption, e.g. the note title of a gallery image. */
  caption?: (attachment: Attachment) => string;
}

export function gridLayout(count: number): 'one' | 'two' | 'many' {
  return count <= 1 ? 'one' : count === 2 ? 'two' : 'many';
}

export function ImageGrid({ attachments, caption }: ImageGridProps) {
  const [open, setOpen] = useState<number | null>(null);
  if (attachments.length === 0) return null;
  const ready = attachments.filter(isReady);
  const layout = gridLayout(attachments.length);
  return (
    <>
      <div className="image-grid" data-layout={layout}>
        {attachments.map((attachment) => (
          <ImageTile
            key={attachment.id}
            attachment={attachment}
            big={layout === 'one'}
            onOpen={() => setOpen(Math.max(0, ready.indexOf(attachment)))}
          />
        ))}
      </div>
      {open !== null && ready.length > 0 && (
        <Lightbox images={ready} start={open} caption={caption} onClose={() => setOpen(null)} />
      )}
    </>
  );
}
