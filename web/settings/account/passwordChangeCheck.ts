// What the password dialog refuses before sending anything.
import { passwordAcceptable } from '../../auth/passwordRules';
import type { CatalogueKey } from '../../i18n/core';

export type PasswordCheck = { field: 'current' | 'new'; key: CatalogueKey } | null;

export function passwordChangeCheck(current: string, next: string): PasswordCheck {
  if (current === '') return { field: 'current', key: 'settings.password.curRequired' };
  if (!passwordAcceptable(next)) return { field: 'new', key: 'settings.password.rulesNotMet' };
  if (next === current) return { field: 'new', key: 'settings.password.same' };
  return null;
}
