// Runs the verification of one token: at most one request per token and
// attempt, even when React mounts the screen twice (StrictMode) or redraws it.
import { useCallback, useEffect, useRef, useState } from 'react';
import { verifyEmail } from '../../core/api';
import { verifyFailureState, type VerifyFailureState } from './verifyFailure';
import { isTokenVerified, rememberVerifiedToken } from './verifiedTokens';

export type VerifyState = 'working' | 'ok' | VerifyFailureState;

function initialState(token: string): VerifyState {
  if (!token) return 'invalid';
  return isTokenVerified(token) ? 'ok' : 'working';
}

export function useVerification(token: string): { state: VerifyState; retry: () => void } {
  const [attempt, setAttempt] = useState(0);
  const [outcome, setOutcome] = useState<{ key: string; state: VerifyState } | null>(null);
  const inFlight = useRef<{ key: string; done: Promise<VerifyState> } | null>(null);
  const key = `${attempt}:${token}`;

  useEffect(() => {
    if (initialState(token) !== 'working' && attempt === 0) return;
    if (!token) return;
    if (inFlight.current?.key !== key) {
      const done = verifyEmail(token).then(
        (): VerifyState => {
          rememberVerifiedToken(token);
          return 'ok';
        },
        (error: unknown): VerifyState => verifyFailureState(error),
      );
      inFlight.current = { key, done };
    }
    let live = true;
    void inFlight.current.done.then((state) => live && setOutcome({ key, state }));
    return () => {
      live = false;
    };
  }, [key, token, attempt]);

  const retry = useCallback(() => {
    setOutcome(null);
    setAttempt((n) => n + 1);
  }, []);

  if (outcome?.key === key) return { state: outcome.state, retry };
  if (attempt > 0) return { state: token ? 'working' : 'invalid', retry };
  return { state: initialState(token), retry };
}
