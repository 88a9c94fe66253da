import { describe, expect, it } from 'vitest';
import { currentTabKey, settingsTabFiles, visibleTabs } from './settingsTabs';

describe('settings tabs', () => {
  it('lists the admin tab only for administrator sessions, in table order', () => {
    expect(visibleTabs(false).map((t) => t.key)).toEqual([
      'account',
      'appearance',
      'tokens',
      'clients',
      'about',
    ]);
    expect(visibleTabs(true).map((t) => t.key)).toEqual([
      'account',
      'appearance',
      'tokens',
      'admin',
      'clients',
      'about',
    ]);
  });

  it.each([
    [undefined, false, 'account'],
    ['tokens', false, 'tokens'],
    ['admin', false, 'account'],
    ['admin', true, 'admin'],
    ['nonsense', true, 'account'],
  ])('route tab %j (admin %s) shows %s', (requested, admin, shown) => {
    expect(currentTabKey(requested, visibleTabs(admin))).toBe(shown);
  });

  it('each tab key is claimed by one declaration file', () => {
    const claims: Record<string, string[]> = {};
    for (const [file, { key }] of Object.entries(settingsTabFiles)) (claims[key] ??= []).push(file);
    expect(Object.entries(claims).filter(([, files]) => files.length > 1)).toEqual([]);
  });
});
