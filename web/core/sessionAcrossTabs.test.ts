import { describe, expect, it } from 'vitest';
import { sessionChange } from './sessionAcrossTabs';

const token = 'note.token';

describe('sessionChange', () => {
  it.each([
    [
      'signed out in another tab',
      { key: token, oldValue: 't1', newValue: null },
      true,
      null,
      'signedOut',
    ],
    [
      'the other tab cleared all storage',
      { key: null, oldValue: null, newValue: null },
      true,
      null,
      'signedOut',
    ],
    [
      'a sign-out while this tab shows sign-in already',
      { key: token, oldValue: 't1', newValue: null },
      false,
      null,
      null,
    ],
    [
      'another account signed in',
      { key: token, oldValue: 't1', newValue: 't2' },
      true,
      't2',
      'signedIn',
    ],
    [
      'a sign-in while this tab shows sign-in',
      { key: token, oldValue: null, newValue: 't2' },
      false,
      't2',
      'signedIn',
    ],
    ['another key changed', { key: 'note.lang', oldValue: 'zh', newValue: 'en' }, true, 't1', null],
    [
      'the same token written again',
      { key: token, oldValue: 't1', newValue: 't1' },
      true,
      't1',
      null,
    ],
  ] as const)('%s', (_name, event, signedInHere, stored, expected) => {
    expect(sessionChange(event, signedInHere, stored)).toBe(expected);
  });
});
