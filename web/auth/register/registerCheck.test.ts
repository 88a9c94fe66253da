import { describe, expect, it } from 'vitest';
import { normalizeInvite, registerCheck } from './registerCheck';

const ok = {
  inviteRequired: true,
  code: 'ABCD1234EFGH',
  email: 'ann@example.com',
  password: 'secret-1',
};

describe('registerCheck', () => {
  it('shows every error at once and focuses the code first', () => {
    expect(
      registerCheck({ inviteRequired: true, code: '  ', email: 'ann@', password: 'abc' }),
    ).toEqual({
      errors: {
        invite: 'auth.reg.inviteRequired',
        email: 'auth.emailInvalid',
        password: 'auth.pwInvalid',
      },
      first: 'invite',
    });
  });

  it.each([
    ['acceptable input', ok, {}, null],
    ['open mode needs no code', { ...ok, inviteRequired: false, code: '' }, {}, null],
    ['empty e-mail', { ...ok, email: '   ' }, { email: 'auth.emailRequired' }, 'email'],
    [
      'e-mail with a space',
      { ...ok, email: 'ann @example.com' },
      { email: 'auth.emailInvalid' },
      'email',
    ],
    [
      'five-character password',
      { ...ok, password: '12345' },
      { password: 'auth.pwInvalid' },
      'password',
    ],
    [
      '129-character password',
      { ...ok, password: 'x'.repeat(129) },
      { password: 'auth.pwInvalid' },
      'password',
    ],
    [
      '50 emoji as the name (code points, not UTF-16 units)',
      { ...ok, name: '🙂'.repeat(50) },
      {},
      null,
    ],
    [
      'a 51-character name',
      { ...ok, name: '名'.repeat(51) },
      { name: 'settings.account.nameTooLong' },
      'name',
    ],
    [
      'e-mail and password wrong',
      { ...ok, email: 'x', password: '' },
      { email: 'auth.emailInvalid', password: 'auth.pwInvalid' },
      'email',
    ],
  ])('%s', (_name, draft, errors, first) => {
    expect(registerCheck(draft)).toEqual({ errors, first });
  });

  it.each([
    [' abcd1234efgh ', 'ABCD1234EFGH'],
    [null, ''],
    [undefined, ''],
  ])('normalizes the invite %j', (raw, code) => {
    expect(normalizeInvite(raw)).toBe(code);
  });
});
