import { describe, expect, it } from 'vitest';
import { newPasswordCheck } from './newPasswordCheck';

describe('newPasswordCheck', () => {
  it.each([
    ['too short, even when both match', 'abc', 'abc', { field: 'password', key: 'auth.pwInvalid' }],
    [
      'confirmation differs',
      'secret-1',
      'secret-2',
      { field: 'confirm', key: 'auth.reset.mismatch' },
    ],
    ['confirmation empty', 'secret-1', '', { field: 'confirm', key: 'auth.reset.mismatch' }],
    [
      'trailing space counts',
      'secret-1 ',
      'secret-1',
      { field: 'confirm', key: 'auth.reset.mismatch' },
    ],
    ['acceptable', 'secret-1', 'secret-1', null],
  ])('%s', (_name, password, confirmation, outcome) => {
    expect(newPasswordCheck(password, confirmation)).toEqual(outcome);
  });
});
