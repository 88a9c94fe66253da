// Merges every catalogue file of this folder into one table. Files are found by
// the bundler, so adding a family means adding a file here, nothing else.
// Families in `later/` load with the screens that show them instead of with
// the first screen: each module that uses one of their keys imports the family
// file (`import '../../i18n/catalogue/later/auth-accounts';`), whose first
// evaluation adds it here, so its texts are in the table before that module's
// code can ask for them. `later.test.ts` fails when such an import is missing.
import type { CatalogueKey, Entry, Family } from './types';

const modules = import.meta.glob<Family>(['./*.ts', '!./index.ts', '!./types.ts', '!./*.test.ts'], {
  eager: true,
  import: 'default',
});

/** Family file name → its entries; kept apart so a test can spot duplicates. */
export const families: Readonly<Record<string, Family>> = Object.fromEntries(
  Object.entries(modules).map(([path, family]) => [path.replace(/^\.\/|\.ts$/g, ''), family]),
);

const table: Record<string, Entry> = Object.assign({}, ...Object.values(families));

export const catalogue: Readonly<Record<CatalogueKey, Entry>> = table as Record<
  CatalogueKey,
  Entry
>;

/** Adds a family from `later/` to the table (called by the family file itself). */
export function addFamily<F extends Family>(family: F): F {
  Object.assign(table, family);
  return family;
}

export type { CatalogueKey, Entry } from './types';
