import { describe, expect, it } from 'vitest';
import { parseRoute } from '../core/router';
import { parseSearch, searchFilter, searchPath, type SearchState } from './searchRoute';

const state = (s: Partial<SearchState>): SearchState => ({
  q: '',
  kind: '',
  app: '',
  tags: [],
  noteId: null,
  ...s,
});

describe('search route', () => {
  it.each([
    ['nothing', state({}), '/search'],
    ['words', state({ q: '读书' }), '/search?q=%E8%AF%BB%E4%B9%A6'],
    ['words are trimmed', state({ q: '  plan ' }), '/search?q=plan'],
    ['only spaces write no q', state({ q: '   ' }), '/search'],
    ['kind and app', state({ kind: 'clip', app: 'github' }), '/search?kind=clip&app=github'],
    ['tags in order', state({ tags: ['b', 'a & c'] }), '/search?tag=b&tag=a+%26+c'],
    [
      'everything with an open note',
      state({ q: 'x y', kind: 'doc', app: 'web', tags: ['t'], noteId: 'n/1' }),
      '/search/n%2F1?q=x+y&kind=doc&app=web&tag=t',
    ],
  ])('builds %s and reads it back', (_, s, path) => {
    expect(searchPath(s)).toBe(path);
    expect(parseSearch(parseRoute(`#${path}`))).toEqual({ ...s, q: s.q.trim() });
  });

  it.each([
    ['an unknown kind searches all kinds', '#/search?kind=folder', state({})],
    ['an unknown source searches all sources', '#/search?app=nowhere', state({})],
    ['a repeated tag counts once', '#/search?tag=a&tag=a&tag=b', state({ tags: ['a', 'b'] })],
    ['q is trimmed', '#/search?q=%20a%20', state({ q: 'a' })],
  ])('%s', (_, hash, expected) => {
    expect(parseSearch(parseRoute(hash))).toEqual(expected);
  });

  it.each([
    ['inactive: no request', state({}), null],
    ['words only', state({ q: '书' }), { q: '书' }],
    ['a tag alone searches', state({ tags: ['x'] }), { tag: ['x'] }],
    [
      'every filter',
      state({ q: 'a', kind: 'memo', app: 'xhs', tags: ['x', 'y'] }),
      { q: 'a', kind: 'memo', app: 'xhs', tag: ['x', 'y'] },
    ],
  ])('filter: %s', (_, s, filter) => {
    expect(searchFilter(s)).toEqual(filter);
  });
});
