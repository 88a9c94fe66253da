import { describe, expect, it } from 'vitest';
import { ApiError, type GalleryImage, type GalleryPage } from '../../core/api';
import { translate } from '../../i18n/core';
import { createGalleryPages } from './galleryPages';
// The gallery pane shows these counts; its texts load with it.
import '../../i18n/catalogue/later/space-view';

const images = (from: number, n: number) =>
  Array.from(
    { length: n },
    (_, i) => ({ id: `i${from + i}`, note_id: 'n', note_title: '' }) as GalleryImage,
  );
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('gallery pages', () => {
  it('appends further pages, keeps the images when one fails, and starts over on a new load', async () => {
    const answers: (GalleryPage | Error)[] = [
      { items: images(0, 60), next_cursor: 'c1' },
      { items: images(60, 60), next_cursor: 'c2' },
      new ApiError(500, 'boom', 'Server trouble', null),
      { items: images(0, 2), next_cursor: null },
    ];
    const cursors: (string | null | undefined)[] = [];
    const pages = createGalleryPages('s', (_, cursor) => {
      cursors.push(cursor);
      const answer = answers.shift()!;
      return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
    });
    pages.load();
    await flush();
    pages.loadMore();
    // A second press while the page loads asks nothing more.
    pages.loadMore();
    await flush();
    const two = pages.getSnapshot();
    expect(two.images).toHaveLength(120);
    expect(
      translate(two.nextCursor ? 'gallery.countMore' : 'gallery.count', { count: 120 }),
    ).toMatch(/120\+/);

    pages.loadMore();
    await flush();
    expect(pages.getSnapshot()).toMatchObject({ error: 'Server trouble', nextCursor: 'c2' });
    expect(pages.getSnapshot().images).toHaveLength(120);

    pages.load();
    expect(pages.getSnapshot()).toMatchObject({ images: [], error: null, loaded: false });
    await flush();
    expect(pages.getSnapshot()).toMatchObject({ nextCursor: null, loaded: true });
    expect(pages.getSnapshot().images).toHaveLength(2);
    expect(cursors).toEqual([undefined, 'c1', 'c2', undefined]);
  });
});
