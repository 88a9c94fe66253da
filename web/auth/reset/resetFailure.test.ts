import { describe, expect, it } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api';
import { translate } from '../../i18n/core';
import { forgotFailure } from '../forgot/forgotFailure';
import { resetFailure } from './resetFailure';

const refused = (status: number, code?: string) =>
  apiErrorFrom(status, code ? { error: { code, message: 'nope' } } : null);

describe('resetFailure', () => {
  it.each([
    ['expired link', refused(400, 'token_expired'), { state: 'expired' }],
    ['used link', refused(400, 'invalid_token'), { state: 'invalid' }],
    [
      'password rule',
      refused(400, 'invalid_password'),
      { state: 'form', field: 'password', text: translate('error.code.invalid_password') },
    ],
    [
      'offline',
      new NetworkError(),
      {
        state: 'form',
        field: 'general',
        text: translate('auth.reset.keptPw', { error: translate('auth.offline') }),
      },
    ],
    [
      'server trouble',
      refused(502),
      {
        state: 'form',
        field: 'general',
        text: translate('auth.reset.keptPw', { error: translate('error.status.502') }),
      },
    ],
  ])('%s', (_name, error, outcome) => {
    expect(resetFailure(error)).toEqual(outcome);
  });
});

describe('forgotFailure', () => {
  it.each([
    ['mail switched off', refused(400, 'mail_disabled'), { noMail: true }],
    ['not implemented', refused(501), { noMail: true }],
    ['offline', new NetworkError(), { noMail: false, text: translate('auth.offline') }],
    ['rate limited', refused(429), { noMail: false, text: translate('error.status.429') }],
  ])('%s', (_name, error, outcome) => {
    expect(forgotFailure(error)).toEqual(outcome);
  });
});
