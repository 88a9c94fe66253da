// Where a refused sign-in shows its reason, tested in this order.
import { ApiError, errorMessage, NetworkError } from '../core/api';
import { translate } from '../i18n/core';
import '../i18n/catalogue/later/auth-signin';

export type SignInFailure =
  | { place: 'password'; text: string; selectPassword?: boolean }
  | { place: 'server'; text: string }
  | { place: 'unverified' };

export function signInFailure(error: unknown): SignInFailure {
  if (error instanceof ApiError && error.status === 401) {
    return { place: 'password', text: translate('auth.login.wrong'), selectPassword: true };
  }
  if (error instanceof ApiError && error.code === 'email_not_verified')
    return { place: 'unverified' };
  if (error instanceof ApiError && error.code === 'account_disabled') {
    return { place: 'password', text: translate('auth.login.disabled') };
  }
  if (error instanceof ApiError && error.status === 429) {
    return { place: 'password', text: translate('auth.login.rateLimited') };
  }
  if (error instanceof ApiError && error.status === 404) {
    return { place: 'server', text: translate('auth.login.noService') };
  }
  if (error instanceof NetworkError) {
    return { place: 'server', text: translate('auth.login.unreachable') };
  }
  if (error instanceof ApiError && error.status < 500) {
    return { place: 'password', text: error.message };
  }
  return { place: 'server', text: errorMessage(error) };
}
