import { describe, expect, it } from 'vitest';
import { passwordChangeCheck } from './passwordChangeCheck';

describe('passwordChangeCheck', () => {
  it.each([
    [
      'no current password',
      '',
      'new-secret',
      { field: 'current', key: 'settings.password.curRequired' },
    ],
    ['new too short', 'old-secret', 'abc', { field: 'new', key: 'settings.password.rulesNotMet' }],
    [
      'new of 129 code points',
      'old-secret',
      '😀'.repeat(129),
      { field: 'new', key: 'settings.password.rulesNotMet' },
    ],
    ['new of 128 code points', 'old-secret', '😀'.repeat(128), null],
    [
      'new equals current',
      'same-secret',
      'same-secret',
      { field: 'new', key: 'settings.password.same' },
    ],
    ['acceptable change', 'old-secret', 'new-secret', null],
  ])('%s', (_name, current, next, outcome) => {
    expect(passwordChangeCheck(current, next)).toEqual(outcome);
  });
});
