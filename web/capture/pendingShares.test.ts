import { beforeEach, describe, expect, it } from 'vitest';
import { LOCAL_KEYS, localStore } from '../core/storage';
import {
  addPendingShares,
  parsePendingShares,
  pendingShares,
  reloadPendingShares,
  removePendingShare,
} from './pendingShares';

describe('parsePendingShares', () => {
  it.each([
    ['nothing stored', null],
    ['an object', { key: 'a' }],
    ['a number', 3],
    ['a text', 'oops'],
  ])('%s counts as an empty list', (_, value) => {
    expect(parsePendingShares(value)).toEqual([]);
  });

  it('keeps readable entries in order and drops broken ones', () => {
    const parsed = parsePendingShares([
      { key: 'k1', text: 'hello', received_at: '2026-01-01T00:00:00.000Z' },
      null,
      { text: 'no key' },
      {
        key: 'k2',
        subject: 'Pics',
        files: [
          { path: '/tmp/a.png', name: 'a.png', mime: 'image/png', size: 5 },
          { name: 'no path' },
        ],
      },
    ]);
    expect(parsed.map((s) => s.key)).toEqual(['k1', 'k2']);
    expect(parsed[0]).toMatchObject({ text: 'hello', files: [] });
    expect(parsed[1]!.files).toEqual([
      { path: '/tmp/a.png', name: 'a.png', mime: 'image/png', size: 5 },
    ]);
  });
});

describe('pending share list', () => {
  beforeEach(() => {
    localStore.remove(LOCAL_KEYS.pendingShares);
    reloadPendingShares();
  });

  it('stores every change, so a reload finds the same list', () => {
    const [a, b] = addPendingShares([{ text: 'one' }, { text: 'two' }]);
    expect(a).not.toBe(b);
    expect(pendingShares.getSnapshot().count).toBe(2);
    removePendingShare(a!);
    const stored = parsePendingShares(localStore.getJson(LOCAL_KEYS.pendingShares));
    expect(stored.map((s) => [s.key, s.text])).toEqual([[b, 'two']]);
    reloadPendingShares();
    expect(pendingShares.getSnapshot().items.map((s) => s.text)).toEqual(['two']);
  });

  it('an unreadable stored value starts empty', () => {
    localStore.set(LOCAL_KEYS.pendingShares, '{not json');
    reloadPendingShares();
    expect(pendingShares.getSnapshot()).toMatchObject({ count: 0, items: [] });
  });
});
