import { describe, expect, it } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api';
import { translate } from '../../i18n/core';
import { registerFailure } from './registerFailure';

const refused = (status: number, code: string, message = 'Server says no') =>
  apiErrorFrom(status, { error: { code, message } });

describe('registerFailure', () => {
  it.each([
    [
      'invalid invite',
      refused(400, 'invalid_invite'),
      'invite',
      translate('auth.reg.inviteInvalid'),
    ],
    [
      'invalid e-mail',
      refused(400, 'invalid_email'),
      'email',
      translate('error.code.invalid_email'),
    ],
    [
      'closed meanwhile',
      refused(403, 'registration_closed'),
      'general',
      translate('auth.reg.closedNow'),
    ],
    ['offline', new NetworkError(), 'general', translate('auth.reg.offline')],
    [
      'unknown refusal',
      apiErrorFrom(500, null),
      'general',
      translate('auth.reg.keptRetry', { error: translate('error.unavailable') }),
    ],
    [
      'a programming fault',
      new TypeError('x is undefined'),
      'general',
      translate('auth.reg.keptRetry', { error: translate('error.generic') }),
    ],
  ])('%s', (_name, error, field, text) => {
    expect(registerFailure(error)).toEqual({ field, text });
  });

  it("shows the server's own password rule under the password", () => {
    const error = refused(400, 'invalid_password');
    expect(registerFailure(error)).toEqual({ field: 'password', text: error.message });
  });

  it.each([
    ['brings its own full stop', 'No more sign-ups today.'],
    ['ends without one', 'No more sign-ups today'],
  ])('closes a server message that %s exactly once', (_name, message) => {
    const { text } = registerFailure(refused(400, 'too_many', message));
    expect(text).toBe(translate('auth.reg.keptRetry', { error: 'No more sign-ups today.' }));
  });
});
