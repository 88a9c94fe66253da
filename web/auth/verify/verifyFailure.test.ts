import { describe, expect, it } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api';
import { verifyFailureState } from './verifyFailure';

describe('verifyFailureState', () => {
  it.each([
    ['expired token', apiErrorFrom(400, { error: { code: 'token_expired' } }), 'expired'],
    ['used token', apiErrorFrom(400, { error: { code: 'invalid_token' } }), 'invalid'],
    ['any other refusal', apiErrorFrom(500, null), 'invalid'],
    ['no answer', new NetworkError(), 'network'],
  ])('%s', (_name, error, state) => {
    expect(verifyFailureState(error)).toBe(state);
  });
});
