import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { localStore, safeStorage, updateDismissedKey } from './storage';

type Key = 'note.k';

function failing(what: 'get' | 'set' | 'all') {
  const fail = () => {
    throw new DOMException('no', 'SecurityError');
  };
  return {
    getItem: what === 'set' ? () => 'kept' : fail,
    setItem: what === 'get' ? () => {} : fail,
    removeItem: fail,
  };
}

describe('safe storage', () => {
  afterEach(() => {
    localStorage.clear();
    vi.restoreAllMocks();
  });

  it('reads, writes, removes and round-trips JSON', () => {
    expect(localStore.set('note.lastEmail', 'ann@example.com')).toBe(true);
    expect(localStorage.getItem('note.lastEmail')).toBe('ann@example.com');
    expect(localStore.setJson('note.expanded', ['f1', 'f2'])).toBe(true);
    expect(localStore.getJson('note.expanded')).toEqual(['f1', 'f2']);
    localStore.remove('note.expanded');
    expect(localStore.get('note.expanded')).toBeNull();
  });

  it.each([
    ['absent', null],
    ['not JSON', '{oops'],
  ])('gives null JSON for a value that is %s', (_name, stored) => {
    if (stored !== null) localStorage.setItem('note.pendingShares', stored);
    expect(localStore.getJson('note.pendingShares')).toBeNull();
  });

  it.each([
    [
      'the area itself throws',
      () => {
        throw new DOMException('off', 'SecurityError');
      },
    ],
    ['there is no area', () => null],
    ['every call throws', () => failing('all')],
  ])('never throws when %s', (_name, area) => {
    const store = safeStorage<Key>(area);
    expect(store.get('note.k')).toBeNull();
    expect(store.getJson('note.k')).toBeNull();
    expect(store.set('note.k', 'v')).toBe(false);
    expect(store.setJson('note.k', [1])).toBe(false);
    expect(() => store.remove('note.k')).not.toThrow();
  });

  it('reports a full storage and still reads what is there', () => {
    const store = safeStorage<Key>(() => failing('set'));
    expect(store.set('note.k', 'v')).toBe(false);
    expect(store.get('note.k')).toBe('kept');
  });

  it('names the dismissal of one version', () => {
    expect(updateDismissedKey('1.4.0')).toBe('note.updateDismissed.1.4.0');
  });
});

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory())
      return /^(node_modules|dist.*|e2e|shell-e2e|public)$/.test(entry.name) ? [] : sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

it('only core/storage.ts touches the browser storage', () => {
  const root = join(__dirname, '..');
  const direct = sources(root)
    .map((file) => relative(root, file))
    .filter((file) => file !== join('core', 'storage.ts'))
    .filter((file) =>
      /\b(localStorage|sessionStorage)\b/.test(readFileSync(join(root, file), 'utf8')),
    );
  expect(direct).toEqual([]);
});
