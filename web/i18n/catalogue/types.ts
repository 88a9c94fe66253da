// One catalogue entry: the Chinese and English text of a key, plus the English
// singular form that `translate` picks when {count} is one. Chinese has no
// singular forms.
export interface Entry {
  readonly zh: string;
  readonly en: string;
  readonly enOne?: string;
}

export type Family = Readonly<Record<string, Entry>>;

/**
 * Every catalogue file adds its keys to this interface with a module
 * augmentation (see web/README.md), so `CatalogueKey` is the union of all keys
 * and a call with an unknown key fails type-checking.
 */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type
export interface CatalogueKeys {}

export type CatalogueKey = keyof CatalogueKeys & string;

/** The key set of a family, for the augmentation in each catalogue file. */
export type KeysOf<F extends Family> = { readonly [K in keyof F]: true };
