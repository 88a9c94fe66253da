// The gallery's pages of a space's images (60 a page): the first load starts
// over, load more appends; a failure keeps the images already shown.
import { errorMessage, spaceImages, type GalleryImage, type GalleryPage } from '../../core/api';
import { createStore, readOnly, type ReadableStore } from '../../core/store';

export interface GalleryState {
  images: GalleryImage[];
  loaded: boolean;
  loading: boolean;
  loadingMore: boolean;
  nextCursor: string | null;
  error: string | null;
}

export interface GalleryPages extends ReadableStore<GalleryState> {
  load(): void;
  loadMore(): void;
  dispose(): void;
}

export function createGalleryPages(
  spaceId: string,
  fetchPage: (id: string, cursor?: string | null) => Promise<GalleryPage> = spaceImages,
): GalleryPages {
  const store = createStore<GalleryState>({
    images: [],
    loaded: false,
    loading: false,
    loadingMore: false,
    nextCursor: null,
    error: null,
  });
  let seq = 0;
  let disposed = false;

  return {
    ...readOnly(store),
    load() {
      const mine = ++seq;
      store.set({
        images: [],
        loaded: false,
        loading: true,
        loadingMore: false,
        nextCursor: null,
        error: null,
      });
      fetchPage(spaceId).then(
        (page) => {
          if (disposed || mine !== seq) return;
          store.set({
            images: page.items ?? [],
            loaded: true,
            loading: false,
            loadingMore: false,
            nextCursor: page.next_cursor ?? null,
            error: null,
          });
        },
        (error: unknown) => {
          if (disposed || mine !== seq) return;
          store.update((s) => ({ ...s, loading: false, error: errorMessage(error) }));
        },
      );
    },
    loadMore() {
      const { nextCursor, loadingMore, loading } = store.getSnapshot();
      if (!nextCursor || loadingMore || loading) return;
      const mine = seq;
      store.update((s) => ({ ...s, loadingMore: true, error: null }));
      fetchPage(spaceId, nextCursor).then(
        (page) => {
          if (disposed || mine !== seq) return;
          store.update((s) => ({
            ...s,
            images: [...s.images, ...(page.items ?? [])],
            nextCursor: page.next_cursor ?? null,
            loadingMore: false,
          }));
        },
        (error: unknown) => {
          if (disposed || mine !== seq) return;
          store.update((s) => ({ ...s, loadingMore: false, error: errorMessage(error) }));
        },
      );
    },
    dispose() {
      disposed = true;
    },
  };
}
