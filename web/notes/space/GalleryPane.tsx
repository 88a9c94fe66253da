// The space gallery (detail pane of "?view=gallery"): every image of the
// space as tiles; a tile opens the lightbox whose caption links to the note.
import { useEffect, useMemo, useState } from 'react';
import { Images } from 'lucide-react';
import { routeHref } from '../../core/router';
import { useStore } from '../../core/store';
import { Lightbox } from '../../editor/render/Lightbox';
import { safeImageUrl } from '../../editor/render/safeUrl';
import { translate } from '../../i18n/core';
import { EmptyState } from '../list/EmptyState';
import { ListState } from '../list/ListState';
import { LoadMoreButton } from '../list/LoadMoreButton';
import { PaneHeader } from '../list/PaneHeader';
import { BackButton } from '../note/BackButton';
import { createGalleryPages } from './galleryPages';
import './gallery.css';
import '../../i18n/catalogue/later/space-view';

export interface GalleryPaneProps {
  spaceId: string;
  spaceName: string;
  onBack: () => void;
}

export function GalleryPane({ spaceId, spaceName, onBack }: GalleryPaneProps) {
  const pages = useMemo(() => createGalleryPages(spaceId), [spaceId]);
  const state = useStore(pages);
  const [open, setOpen] = useState<number | null>(null);

  useEffect(() => {
    pages.load();
    return () => pages.dispose();
  }, [pages]);

  const count = state.images.length;
  const subtitle = state.loaded
    ? translate(state.nextCursor ? 'gallery.countMore' : 'gallery.count', { count })
    : undefined;
  const titleOf = (noteTitle: string) => noteTitle.trim() || translate('note.untitled');

  return (
    <div className="gallery">
      <div className="gallery-bar">
        <BackButton label={spaceName} onBack={onBack} />
      </div>
      <PaneHeader title={translate('gallery.title')} subtitle={subtitle} level={2} />
      {count === 0 ? (
        <ListState
          error={state.error}
          onRetry={() => pages.load()}
          loading={!state.loaded}
          empty={
            <EmptyState
              icon={<Images size={32} />}
              title={translate('gallery.empty.title')}
              description={translate('gallery.empty.desc')}
            />
          }
        />
      ) : (
        <>
          <ul className="gallery-grid">
            {state.images.map((image, index) => (
              <li key={`${image.note_id}/${image.id}`}>
                <button
                  type="button"
                  className="gallery-tile"
                  aria-label={translate('gallery.viewFrom', { title: titleOf(image.note_title) })}
                  onClick={() => setOpen(index)}
                >
                  <img
                    src={safeImageUrl(image.thumb_url || image.url) ?? undefined}
                    alt=""
                    loading="lazy"
                    decoding="async"
                  />
                </button>
              </li>
            ))}
          </ul>
          {state.error && (
            <p className="field-error gallery-error" role="alert">
              {state.error}
            </p>
          )}
          {state.nextCursor && (
            <LoadMoreButton
              className="gallery-more"
              loading={state.loadingMore}
              onMore={() => pages.loadMore()}
              label="gallery.loadMore"
            />
          )}
        </>
      )}
      {open !== null && (
        <Lightbox
          images={state.images}
          start={open}
          onClose={() => setOpen(null)}
          caption={(image) => {
            const item = state.images.find((i) => i.id === image.id);
            if (!item) return image.name;
            return (
              <a
                href={routeHref(
                  `/space/${encodeURIComponent(spaceId)}/${encodeURIComponent(item.note_id)}`,
                )}
                onClick={() => setOpen(null)}
              >
                {titleOf(item.note_title)}
              </a>
            );
          }}
        />
      )}
    </div>
  );
}
