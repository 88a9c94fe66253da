import type { CatalogueKey } from '../i18n/catalogue';
import '../i18n/catalogue/later/auth-signin';

export const PASSWORD_MIN = 6;
export const PASSWORD_MAX = 128;

export interface PasswordRule {
  key: CatalogueKey;
  met: boolean;
  /** The upper limit is listed only while it is broken. */
  shown: boolean;
}

/** Length in code points, so an emoji counts as one character. */
export function passwordLength(password: string): number {
  return [...password].length;
}

export function passwordRules(password: string): PasswordRule[] {
  const n = passwordLength(password);
  return [
    { key: 'auth.pw.min', met: n >= PASSWORD_MIN, shown: true },
    { key: 'auth.pw.max', met: n <= PASSWORD_MAX, shown: n > PASSWORD_MAX },
  ];
}

export function passwordAcceptable(password: string): boolean {
  return passwordRules(password).every((rule) => rule.met);
}
