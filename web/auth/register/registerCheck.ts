// The checks made before a registration is sent: all at once, so the user sees
// every problem, with the focus on the first field in error.
import { nameTooLong } from '../common/displayNameLimit';
import { isValidEmail } from '../emailCheck';
import { passwordAcceptable } from '../passwordRules';
import type { CatalogueKey } from '../../i18n/core';
import '../../i18n/catalogue/later/auth-accounts';
import '../../i18n/catalogue/later/auth-signin';

export type RegisterInputField = 'invite' | 'email' | 'password' | 'name';

export interface RegisterDraft {
  inviteRequired: boolean;
  code: string;
  email: string;
  password: string;
  /** The display name; optional, so only its length is checked. */
  name?: string;
}

export interface RegisterCheck {
  errors: Partial<Record<RegisterInputField, CatalogueKey>>;
  /** The field to focus, in the order code, e-mail, password, name. */
  first: RegisterInputField | null;
}

export function registerCheck({
  inviteRequired,
  code,
  email,
  password,
  name = '',
}: RegisterDraft): RegisterCheck {
  const errors: RegisterCheck['errors'] = {};
  if (inviteRequired && code.trim() === '') errors.invite = 'auth.reg.inviteRequired';
  if (!isValidEmail(email)) {
    errors.email = email.trim() === '' ? 'auth.emailRequired' : 'auth.emailInvalid';
  }
  if (!passwordAcceptable(password)) errors.password = 'auth.pwInvalid';
  if (nameTooLong(name)) errors.name = 'settings.account.nameTooLong';
  const order: RegisterInputField[] = ['invite', 'email', 'password', 'name'];
  return { errors, first: order.find((field) => errors[field]) ?? null };
}

/** Invite codes are compared in capitals; links may carry them in any case. */
export function normalizeInvite(code: string | null | undefined): string {
  return (code ?? '').trim().toUpperCase();
}
