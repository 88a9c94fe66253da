import { describe, expect, it } from 'vitest';
import { ApiError, type NoteFilter, type NotePage, type NoteSummary } from '../../core/api';
import { createPagedNoteList } from './pagedNoteList';

const note = (id: string, over: Partial<NoteSummary> = {}) =>
  ({ id, kind: 'memo', title: id, excerpt: '', tags: [], ...over }) as NoteSummary;

/** A fake page source whose answers the test releases one by one. */
function pages() {
  const calls: {
    filter: NoteFilter;
    resolve: (p: NotePage) => void;
    reject: (e: unknown) => void;
  }[] = [];
  const fetchPage = (filter: NoteFilter) =>
    new Promise<NotePage>((resolve, reject) => calls.push({ filter, resolve, reject }));
  return { calls, fetchPage };
}

const flush = () => new Promise((r) => setTimeout(r, 0));
const failure = new ApiError(500, 'x', 'Server broke', null);

describe('the paged note list', () => {
  it('sends the filter with 50 a page and drops folders unless folders are asked for', async () => {
    for (const [filter, ids] of [
      [{ status: 'inbox' }, ['a']],
      [{ kind: 'folder' }, ['f', 'a']],
    ] as const) {
      const src = pages();
      const list = createPagedNoteList(filter, src.fetchPage);
      list.reload();
      expect(src.calls[0]?.filter).toEqual({ ...filter, limit: 50 });
      src.calls[0]?.resolve({
        items: [note('f', { kind: 'folder' }), note('a')],
        next_cursor: null,
      });
      await flush();
      expect(list.getSnapshot().items?.map((n) => n.id)).toEqual(ids);
    }
  });

  it("asks for a filter's own page size instead of 50", () => {
    const src = pages();
    createPagedNoteList({ kind: 'memo', limit: 20 }, src.fetchPage).reload();
    expect(src.calls[0]?.filter).toEqual({ kind: 'memo', limit: 20 });
  });

  it.each([
    ['success', true],
    ['failure', false],
  ])('discards an older first-page answer that arrives last (%s)', async (_name, succeeds) => {
    const src = pages();
    const list = createPagedNoteList({ status: 'inbox' }, src.fetchPage);
    list.reload();
    list.reloadSilently();
    src.calls[1]?.resolve({ items: [note('new')], next_cursor: 'c2' });
    await flush();
    if (succeeds) src.calls[0]?.resolve({ items: [note('old')], next_cursor: null });
    else src.calls[0]?.reject(failure);
    await flush();
    expect(list.getSnapshot()).toMatchObject({
      items: [note('new')],
      nextCursor: 'c2',
      error: null,
    });
  });

  it('a silent reload keeps the rows and hides its failure once a page was loaded', async () => {
    const src = pages();
    const list = createPagedNoteList({ q: 'x' }, src.fetchPage);
    list.reload();
    src.calls[0]?.resolve({ items: [note('a')] });
    await flush();
    list.reloadSilently();
    expect(list.getSnapshot().items).toEqual([note('a')]);
    src.calls[1]?.reject(failure);
    await flush();
    expect(list.getSnapshot()).toMatchObject({ items: [note('a')], error: null });
  });

  it('a first load that fails shows the error, also when silent', async () => {
    const src = pages();
    const list = createPagedNoteList({ q: 'x' }, src.fetchPage);
    list.reloadSilently();
    src.calls[0]?.reject(failure);
    await flush();
    expect(list.getSnapshot()).toMatchObject({ items: null, error: 'Server broke' });
  });

  it('load more appends without repeating ids and drops an answer overtaken by a reload', async () => {
    const src = pages();
    const list = createPagedNoteList({ status: 'filed' }, src.fetchPage);
    list.reload();
    src.calls[0]?.resolve({ items: [note('a'), note('b')], next_cursor: 'c2' });
    await flush();
    const more = list.loadMore();
    expect(list.getSnapshot().loadingMore).toBe(true);
    expect(src.calls[1]?.filter).toEqual({ status: 'filed', limit: 50, cursor: 'c2' });
    src.calls[1]?.resolve({ items: [note('b'), note('c'), note('c')], next_cursor: 'c3' });
    await more;
    expect(list.getSnapshot()).toMatchObject({ nextCursor: 'c3', loadingMore: false });
    expect(list.getSnapshot().items?.map((n) => n.id)).toEqual(['a', 'b', 'c']);

    const stale = list.loadMore();
    list.reload();
    src.calls[2]?.resolve({ items: [note('zzz')], next_cursor: null });
    await stale;
    expect(list.getSnapshot().items).toBeNull();
  });

  it('a failed load more keeps the rows and shows the error', async () => {
    const src = pages();
    const list = createPagedNoteList({ status: 'filed' }, src.fetchPage);
    list.reload();
    src.calls[0]?.resolve({ items: [note('a')], next_cursor: 'c2' });
    await flush();
    const more = list.loadMore();
    src.calls[1]?.reject(failure);
    await more;
    expect(list.getSnapshot()).toMatchObject({
      items: [note('a')],
      error: 'Server broke',
      loadingMore: false,
    });
    const retry = list.loadMore();
    expect(list.getSnapshot().error).toBeNull();
    src.calls[2]?.resolve({ items: [note('b')], next_cursor: null });
    await retry;
    expect(list.getSnapshot().items?.map((n) => n.id)).toEqual(['a', 'b']);
  });

  it('a broadcast replaces the row but keeps its snippet and excerpt', async () => {
    const src = pages();
    const list = createPagedNoteList({ q: 'trip' }, src.fetchPage);
    list.reload();
    src.calls[0]?.resolve({
      items: [note('a', { snippet: '<mark>trip</mark>', excerpt: 'server text' }), note('b')],
    });
    await flush();
    list.applyChange(
      note('a', { title: 'Renamed', snippet: undefined, excerpt: 'editor text', tags: ['x'] }),
    );
    expect(list.getSnapshot().items?.[0]).toMatchObject({
      title: 'Renamed',
      tags: ['x'],
      snippet: '<mark>trip</mark>',
      excerpt: 'server text',
    });
    const before = list.getSnapshot();
    list.applyChange(note('unknown'));
    expect(list.getSnapshot()).toBe(before);
  });

  it('without a filter stays idle', () => {
    const src = pages();
    const list = createPagedNoteList(null, src.fetchPage);
    list.reload();
    void list.loadMore();
    expect(src.calls).toEqual([]);
    expect(list.getSnapshot().items).toBeNull();
  });
});
