import { describe, expect, it } from 'vitest';
import { apiErrorFrom, NetworkError } from '../core/api';
import { translate } from '../i18n/core';
import { signInFailure } from './signInFailure';

const refused = (status: number, code = '', message = 'Nope, not today') =>
  apiErrorFrom(status, { error: { code, message } });

describe('signInFailure', () => {
  it.each([
    [
      '401 wins over any code',
      refused(401, 'account_disabled'),
      { place: 'password', text: translate('auth.login.wrong'), selectPassword: true },
    ],
    ['not verified', refused(403, 'email_not_verified'), { place: 'unverified' }],
    [
      'disabled',
      refused(403, 'account_disabled'),
      { place: 'password', text: translate('auth.login.disabled') },
    ],
    [
      'rate limited',
      refused(429),
      { place: 'password', text: translate('auth.login.rateLimited') },
    ],
    ['no service', refused(404), { place: 'server', text: translate('auth.login.noService') }],
    [
      'unreachable',
      new NetworkError(),
      { place: 'server', text: translate('auth.login.unreachable') },
    ],
    [
      'another refusal',
      refused(400, 'bad_request'),
      { place: 'password', text: 'Nope, not today' },
    ],
    [
      'a server error',
      apiErrorFrom(502, null),
      { place: 'server', text: translate('error.status.502') },
    ],
  ] as const)('%s', (_name, error, expected) => {
    expect(signInFailure(error)).toEqual(expected);
  });
});
