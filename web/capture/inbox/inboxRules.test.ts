import { describe, expect, it } from 'vitest';
import type { NoteSummary } from '../../core/api';
import {
  appFilter,
  filterChips,
  groupNotes,
  inboxPath,
  keepSelection,
  selectAllState,
  sourceCounts,
  withChosenTags,
} from './inboxRules';

const note = (id: string, source_app = ''): NoteSummary =>
  ({ id, source_app, title: id, tags: [], version: 1, status: 'inbox', kind: 'memo' }) as never;

describe('the source filter from the route', () => {
  it.each([
    ['', null],
    ['app=', null],
    ['app=%20', null],
    ['app=github', 'github'],
    ['app=weird-app', 'weird-app'],
    ['x=1&app=xhs', 'xhs'],
  ])('"?%s" filters by %s', (query, expected) => {
    expect(appFilter(new URLSearchParams(query))).toBe(expected);
  });

  it.each([
    [null, null, '/inbox'],
    ['n1', null, '/inbox/n1'],
    [null, 'github', '/inbox?app=github'],
    ['a/b', 'x y', '/inbox/a%2Fb?app=x%20y'],
  ])('note %s with filter %s leads to %s', (id, app, path) => {
    expect(inboxPath(id, app)).toBe(path);
  });
});

describe('grouping by source app', () => {
  const items = [
    note('a', 'github'),
    note('b'),
    note('c', 'unknown-app'),
    note('d', 'wechat'),
    note('e', 'github'),
    note('f', 'web'),
    note('g', 'import'),
  ];

  it('puts every note in its app group, in the app order, keeping the server order inside', () => {
    const groups = groupNotes(items, null);
    expect(groups.map((g) => [g.app, g.notes.map((n) => n.id)])).toEqual([
      ['wechat', ['d']],
      ['github', ['a', 'e']],
      // An app outside the list counts as web; no app at all as manual.
      ['web', ['c', 'f']],
      ['manual', ['b']],
      ['import', ['g']],
    ]);
    expect(groups.every((g) => g.heading)).toBe(true);
  });

  it('shows one group without heading under a filter, named by the key itself', () => {
    expect(groupNotes([note('c', 'unknown-app')], 'unknown-app')).toEqual([
      { app: 'unknown-app', heading: false, notes: [note('c', 'unknown-app')] },
    ]);
    expect(groupNotes([], 'github')).toEqual([]);
  });

  it('counts and chips cover the loaded notes and the fifteen keys only', () => {
    const counts = sourceCounts(items);
    expect(counts.get('unknown-app')).toBe(1);
    expect(counts.has('')).toBe(false);
    const chips = filterChips(counts, items.length, null);
    expect(chips?.map((c) => [c.app, c.count, c.selected])).toEqual([
      [null, 7, true],
      ['wechat', 1, false],
      ['github', 2, false],
      ['web', 1, false],
      ['import', 1, false],
    ]);
  });

  it.each([
    ['no counts and no filter: no row', [], null, null],
    [
      'a filter with no notes: its chip with 0',
      [],
      'zhihu',
      [
        [null, false],
        ['zhihu', true],
      ],
    ],
    ['a key outside the list as filter: only All', [note('c', 'odd')], 'odd', [[null, false]]],
  ])('%s', (_, list, filter, expected) => {
    const chips = filterChips(sourceCounts(list), list.length, filter);
    expect(chips?.map((c) => [c.app, c.selected]) ?? null).toEqual(expected);
    if (filter === 'zhihu') expect(chips?.[1]?.count).toBe(0);
  });
});

describe('selection', () => {
  const shown = [note('a'), note('b'), note('c')];

  it.each([
    [[], 'none'],
    [['b'], 'some'],
    [['a', 'b', 'c'], 'all'],
    [['x'], 'none'],
  ])('with %j chosen the select-all box is %s', (ids, state) => {
    expect(selectAllState(shown, new Set(ids))).toBe(state);
  });

  it('drops ids that left the list but keeps the failed ones for the retry', () => {
    const next = keepSelection(new Set(['a', 'gone', 'failed']), shown, new Set(['failed']));
    expect([...next].sort()).toEqual(['a', 'failed']);
  });

  it.each([
    [['x'], ['y', 'x'], ['x', 'y']],
    [
      ['x', 'y'],
      ['y', 'z', 'z'],
      ['x', 'y', 'z'],
    ],
    [[], ['a'], ['a']],
  ])('tags %j plus %j become %j', (tags, chosen, expected) => {
    expect(withChosenTags(tags, chosen)).toEqual(expected);
  });
});
