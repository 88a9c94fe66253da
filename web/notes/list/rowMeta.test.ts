import { describe, expect, it } from 'vitest';
import { rowMeta, rowSecondLine, type RowSummary } from './rowMeta';

const summary = (over: Partial<RowSummary> = {}): RowSummary => ({
  title: 'Trip notes',
  excerpt: '',
  source_app: 'manual',
  tags: [],
  updated_at: '2026-01-01T00:00:00Z',
  ...over,
});

describe('the second line of a row', () => {
  it.each([
    [
      'the sanitised snippet when asked for',
      summary({ snippet: '<b>x</b> <mark onclick="y">hit</mark>', excerpt: 'e' }),
      true,
      { kind: 'snippet', html: 'x <mark>hit</mark>' },
    ],
    [
      'the excerpt when snippets are not shown',
      summary({ snippet: '<mark>hit</mark>', excerpt: 'e' }),
      false,
      { kind: 'excerpt', text: 'e' },
    ],
    [
      'the excerpt when there is no snippet',
      summary({ excerpt: 'Day one' }),
      true,
      { kind: 'excerpt', text: 'Day one' },
    ],
    [
      'nothing for an excerpt equal to the title',
      summary({ excerpt: ' Trip notes ' }),
      false,
      null,
    ],
    ['nothing for an empty excerpt', summary({ excerpt: '  ' }), false, null],
  ])('%s', (_name, input, showSnippet, expected) => {
    expect(rowSecondLine(input, showSnippet)).toEqual(expected);
  });
});

describe('the meta line of a row', () => {
  it.each([
    ['a known app', summary({ source_app: 'wechat' }), false, 'WeChat'],
    ['no label for manual notes', summary({ source_app: 'manual' }), false, null],
    ['no label when the list hides the app', summary({ source_app: 'zhihu' }), true, null],
    ['no label for an unknown app', summary({ source_app: 'fax' }), false, null],
    ['no label without an app', summary({ source_app: '' }), false, null],
  ])('app: %s', (_name, input, hideApp, app) => {
    expect(rowMeta(input, hideApp).app).toBe(app);
  });

  it.each([
    [[], [], 0],
    [['a', 'b', 'c'], ['a', 'b', 'c'], 0],
    [['a', 'b', 'c', 'd', 'e'], ['a', 'b', 'c'], 2],
  ])('tags %j show %j and +%i', (tags, shown, more) => {
    expect(rowMeta(summary({ tags }), false)).toMatchObject({ tags: shown, moreTags: more });
  });
});
