import { describe, expect, it } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api';
import { translate } from '../../i18n/core';
import { passwordChangeFailure } from './passwordChangeFailure';

const refused = (status: number, code?: string) =>
  apiErrorFrom(status, code ? { error: { code, message: 'nope' } } : null);

describe('passwordChangeFailure', () => {
  it.each([
    [
      'wrong current password',
      refused(400, 'wrong_password'),
      'current',
      translate('error.code.wrong_password'),
    ],
    [
      'password rule',
      refused(400, 'invalid_password'),
      'new',
      translate('error.code.invalid_password'),
    ],
  ])('%s', (_name, error, field, text) => {
    expect(passwordChangeFailure(error)).toEqual({ field, text });
  });

  it.each([
    ['offline', new NetworkError(), 'error.network'],
    ['server error', refused(500), 'error.unavailable'],
  ] as const)('%s goes to the banner without a doubled full stop', (_name, error, key) => {
    const { field, text } = passwordChangeFailure(error);
    expect(field).toBe('general');
    expect(text).toBe(
      translate('settings.password.failed', { error: translate(key).replace(/[.。]+$/, '') }),
    );
    expect(text).not.toMatch(/[.。]{2}/);
  });
});
