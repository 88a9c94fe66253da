// The scopes a token may have, in the order they are shown and sent.
import type { TokenScope } from '../../core/api';
import type { CatalogueKey } from '../../i18n/core';
import '../../i18n/catalogue/later/settings-tokens';

export interface ScopeInfo {
  value: TokenScope;
  label: CatalogueKey;
  description: CatalogueKey;
}

export const TOKEN_SCOPES: readonly ScopeInfo[] = [
  {
    value: 'read',
    label: 'settings.tokens.scope.read',
    description: 'settings.tokens.scope.readDesc',
  },
  {
    value: 'usage',
    label: 'settings.tokens.scope.usage',
    description: 'settings.tokens.scope.usageDesc',
  },
  {
    value: 'write',
    label: 'settings.tokens.scope.write',
    description: 'settings.tokens.scope.writeDesc',
  },
];

/** A new token starts with these chosen. */
export const DEFAULT_SCOPES: readonly TokenScope[] = ['read', 'usage'];

/** The chosen scopes in the order read, usage, write. */
export function orderedScopes(chosen: Iterable<TokenScope>): TokenScope[] {
  const set = new Set(chosen);
  return TOKEN_SCOPES.map((s) => s.value).filter((value) => set.has(value));
}

/** The label of a known scope; an unknown one is shown as it came. */
export function scopeLabelKey(value: string): CatalogueKey | null {
  return TOKEN_SCOPES.find((s) => s.value === value)?.label ?? null;
}
