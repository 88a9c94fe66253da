// A refused reset request: either the server cannot mail at all, or a message
// for the banner above the form.
import { ApiError, NetworkError, errorMessage } from '../../core/api';
import { translate } from '../../i18n/core';
import '../../i18n/catalogue/later/auth-accounts';

export type ForgotFailure = { noMail: true } | { noMail: false; text: string };

export function forgotFailure(error: unknown): ForgotFailure {
  if (error instanceof ApiError && (error.code === 'mail_disabled' || error.status === 501)) {
    return { noMail: true };
  }
  if (error instanceof NetworkError) return { noMail: false, text: translate('auth.offline') };
  return { noMail: false, text: errorMessage(error) };
}
