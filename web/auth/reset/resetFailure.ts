// What a refused new password does to the screen: a final state for a dead
// link, or an error in place with the typed passwords kept.
import { ApiError, NetworkError } from '../../core/api';
import { currentLanguage, translate } from '../../i18n/core';
import { messageBeforeSentence } from '../../i18n/sentence';
import '../../i18n/catalogue/later/auth-accounts';

export type ResetFailure =
  | { state: 'expired' }
  | { state: 'invalid' }
  | { state: 'form'; field: 'password' | 'general'; text: string };

export function resetFailure(error: unknown): ResetFailure {
  if (error instanceof ApiError) {
    if (error.code === 'token_expired') return { state: 'expired' };
    if (error.code === 'invalid_token') return { state: 'invalid' };
    if (error.code === 'invalid_password') {
      return { state: 'form', field: 'password', text: error.message };
    }
  }
  const reason =
    error instanceof NetworkError
      ? translate('auth.offline')
      : error instanceof ApiError
        ? error.message
        : translate('error.generic');
  return {
    state: 'form',
    field: 'general',
    text: translate('auth.reset.keptPw', {
      error: messageBeforeSentence(reason, currentLanguage),
    }),
  };
}
