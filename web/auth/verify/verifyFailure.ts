// The state a failed verification request leaves the screen in.
import { ApiError } from '../../core/api';

export type VerifyFailureState = 'expired' | 'invalid' | 'network';

export function verifyFailureState(error: unknown): VerifyFailureState {
  if (error instanceof ApiError) return error.code === 'token_expired' ? 'expired' : 'invalid';
  // No answer at all: the token has not been used, so the user may retry it.
  return 'network';
}
