// Where a refused registration shows its reason. Each case replaces every
// earlier error by this one, so the screen keeps one error at a time.
import { ApiError, NetworkError, errorMessage } from '../../core/api';
import { currentLanguage, translate } from '../../i18n/core';
import { messageBeforeSentence } from '../../i18n/sentence';
import '../../i18n/catalogue/later/auth-accounts';

export type RegisterField = 'invite' | 'email' | 'password' | 'general';

export interface RegisterFailure {
  field: RegisterField;
  text: string;
}

export function registerFailure(error: unknown): RegisterFailure {
  if (error instanceof ApiError) {
    switch (error.code) {
      case 'invalid_invite':
        return { field: 'invite', text: translate('auth.reg.inviteInvalid') };
      case 'invalid_email':
        return { field: 'email', text: translate('error.code.invalid_email') };
      case 'invalid_password':
        // The server states its own rule (it may be stricter than ours).
        return { field: 'password', text: error.message };
      case 'registration_closed':
        return { field: 'general', text: translate('auth.reg.closedNow') };
    }
  }
  if (error instanceof NetworkError)
    return { field: 'general', text: translate('auth.reg.offline') };
  return {
    field: 'general',
    text: translate('auth.reg.keptRetry', {
      error: messageBeforeSentence(errorMessage(error), currentLanguage),
    }),
  };
}
