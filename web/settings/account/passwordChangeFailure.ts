// Where a refused password change shows its reason; both fields keep what was
// typed in every case.
import { ApiError, errorMessage } from '../../core/api';
import { translate } from '../../i18n/core';

export interface PasswordChangeFailure {
  field: 'current' | 'new' | 'general';
  text: string;
}

export function passwordChangeFailure(error: unknown): PasswordChangeFailure {
  if (error instanceof ApiError && error.code === 'wrong_password') {
    return { field: 'current', text: translate('error.code.wrong_password') };
  }
  if (error instanceof ApiError && error.code === 'invalid_password') {
    return { field: 'new', text: error.message };
  }
  // The sentence goes on after {error}, so the message's own full stop would
  // double up ("…try again.. Your input…").
  const reason = errorMessage(error).replace(/[.。]+$/, '');
  return { field: 'general', text: translate('settings.password.failed', { error: reason }) };
}
