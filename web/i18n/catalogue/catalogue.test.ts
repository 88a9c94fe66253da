import { describe, expect, it } from 'vitest';
import { catalogue, families as firstFamilies } from './index';
import type { Family } from './types';

// Importing the later families adds them to the table, so both checks see them.
const later = import.meta.glob<Family>('./later/*.ts', { eager: true, import: 'default' });
const families: Record<string, Family> = {
  ...firstFamilies,
  ...Object.fromEntries(
    Object.entries(later).map(([path, f]) => [path.replace(/^\.\/|\.ts$/g, ''), f]),
  ),
};

const placeholders = (text: string) =>
  [...text.matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((m) => m[1]).sort();

describe('catalogue', () => {
  const entries = Object.entries(catalogue);

  it('has both languages for every key, with the same placeholders', () => {
    const problems: string[] = [];
    for (const [key, entry] of entries) {
      if (!entry.zh?.trim()) problems.push(`${key}: no Chinese`);
      if (!entry.en?.trim()) problems.push(`${key}: no English`);
      if (key.endsWith('_one')) problems.push(`${key}: singular forms belong in enOne`);
      const want = placeholders(entry.zh ?? '').join();
      if (placeholders(entry.en ?? '').join() !== want)
        problems.push(`${key}: placeholders differ`);
      if (entry.enOne !== undefined && !entry.enOne.trim()) problems.push(`${key}: empty enOne`);
    }
    expect(problems).toEqual([]);
  });

  it('defines each key in one family file only', () => {
    const seen = new Map<string, string>();
    const clashes: string[] = [];
    for (const [file, family] of Object.entries(families)) {
      for (const key of Object.keys(family)) {
        const other = seen.get(key);
        if (other) clashes.push(`${key} in ${other} and ${file}`);
        seen.set(key, file);
      }
    }
    expect(clashes).toEqual([]);
  });
});
