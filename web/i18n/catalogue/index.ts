// Merges every catalogue file of this folder into one table. Files are found by
// the bundler, so adding a family means adding a file here, nothing else.
import type { CatalogueKey, Entry, Family } from './types';

const modules = import.meta.glob<Family>(['./*.ts', '!./index.ts', '!./types.ts', '!./*.test.ts'], {
  eager: true,
  import: 'default',
});

/** Family file name → its entries; kept apart so a test can spot duplicates. */
export const families: Readonly<Record<string, Family>> = Object.fromEntries(
  Object.entries(modules).map(([path, family]) => [path.replace(/^\.\/|\.ts$/g, ''), family]),
);

export const catalogue: Readonly<Record<CatalogueKey, Entry>> = Object.assign(
  {},
  ...Object.values(families),
) as Record<CatalogueKey, Entry>;

export type { CatalogueKey, Entry } from './types';
