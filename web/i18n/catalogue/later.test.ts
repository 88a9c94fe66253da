// A family in later/ is in the table only once something imports it, so every
// module that uses one of its keys must import the family file itself; one
// that relies on a sibling's import breaks when it is used alone.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { expect, it } from 'vitest';
import type { Family } from './types';

const ROOT = resolve(__dirname, '../..');
const SKIP_DIRS = /^(node_modules|dist.*|e2e|public)$/;

const later = import.meta.glob<Family>('./later/*.ts', { eager: true, import: 'default' });

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return SKIP_DIRS.test(entry.name) ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$|\.d\.ts$/.test(entry.name) ? [path] : [];
  });
}

it('every module using a later family imports that family', () => {
  const files = sourceFiles(ROOT)
    .map((path) => ({ path: relative(ROOT, path), text: readFileSync(path, 'utf8') }))
    .filter((f) => !f.path.startsWith('i18n/catalogue/'));
  const missing: string[] = [];
  for (const [path, family] of Object.entries(later)) {
    const name = path.replace(/^\.\/later\/|\.ts$/g, '');
    const imported = new RegExp(`['"][./]*(?:i18n/)?catalogue/later/${name}['"]`);
    const keys = Object.keys(family);
    for (const file of files) {
      const used = keys.find((key) =>
        new RegExp(`['"\`]${key.replace(/\./g, '\\.')}['"\`]`).test(file.text),
      );
      if (used && !imported.test(file.text)) missing.push(`${file.path} uses ${used}`);
    }
  }
  expect(missing).toEqual([]);
});
