import { describe, expect, it } from 'vitest';
import { parseRoute } from './router';
import {
  accountRoutes,
  appRoutes,
  FRESH_ON_FIRST_PARAM,
  isDetailRoute,
  landingSection,
  sectionFiles,
  sidebarGroupOf,
  sidebarSections,
  tabGroupOf,
  tabSections,
} from './routes';

/** Name → every declaration file claiming it, for names claimed more than once. */
function claimedTwice(files: Record<string, { name: string }>): Record<string, string[]> {
  const claims: Record<string, string[]> = {};
  for (const [file, { name }] of Object.entries(files)) (claims[name] ??= []).push(file);
  return Object.fromEntries(Object.entries(claims).filter(([, list]) => list.length > 1));
}

describe('section declarations', () => {
  it('claim each section name once, frame and account pages together', () => {
    expect(claimedTwice(sectionFiles)).toEqual({});
  });

  it('the duplicate check names both files', () => {
    const files = { 'a/section.ts': { name: 'inbox' }, 'b/section.ts': { name: 'inbox' } };
    expect(claimedTwice(files)).toEqual({ inbox: ['a/section.ts', 'b/section.ts'] });
  });

  it('give the built screens their routes', () => {
    expect(appRoutes.settings).toBeDefined();
    expect(Object.keys(accountRoutes).sort()).toEqual(['forgot', 'register', 'reset', 'verify']);
  });
});

describe('rules derived from the declarations', () => {
  it.each([
    ['#/inbox', false],
    ['#/inbox/n1', true],
    ['#/search/n1', true],
    ['#/space/s1', false],
    ['#/space/s1/n1', true],
    ['#/tag/work/n1', true],
    ['#/note/n1', true],
    ['#/note', true],
    ['#/memo/x/y/z', false],
    ['#/settings/account', false],
    ['#/unknown/a/b/c', false],
  ])('%s is a detail route: %s', (hash, detail) => {
    expect(isDetailRoute(parseRoute(hash))).toBe(detail);
  });

  it('fresh screens, lit tab and sidebar entry, landing', () => {
    expect([...FRESH_ON_FIRST_PARAM].sort()).toEqual(['files', 'space', 'tag']);
    expect(['spaces', 'space', 'tag', 'settings', 'files', 'memo'].map(tabGroupOf)).toEqual([
      'spaces',
      'spaces',
      'spaces',
      'spaces',
      'spaces',
      'memo',
    ]);
    expect(['space', 'tag', 'settings', 'files'].map(sidebarGroupOf)).toEqual([
      'spaces',
      'spaces',
      'settings',
      'files',
    ]);
    expect(tabSections.map((s) => s.name)).toEqual(['inbox', 'memo', 'spaces', 'search']);
    expect(sidebarSections.map((s) => s.name)).toEqual([
      'inbox',
      'memo',
      'search',
      'files',
      'share',
      'spaces',
    ]);
    expect([landingSection(true), landingSection(false)]).toEqual(['memo', 'inbox']);
  });
});
