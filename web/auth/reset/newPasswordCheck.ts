import { passwordAcceptable } from '../passwordRules';
import type { CatalogueKey } from '../../i18n/core';
import '../../i18n/catalogue/later/auth-accounts';

export type NewPasswordCheck = { field: 'password' | 'confirm'; key: CatalogueKey } | null;

/** The rules first, then the confirmation; one error at a time. */
export function newPasswordCheck(password: string, confirmation: string): NewPasswordCheck {
  if (!passwordAcceptable(password)) return { field: 'password', key: 'auth.pwInvalid' };
  if (confirmation !== password) return { field: 'confirm', key: 'auth.reset.mismatch' };
  return null;
}
