// Loads a server's public sign-in settings; answers for a server that is no
// longer the chosen one are dropped.
import { useCallback, useEffect, useState } from 'react';
import { authConfig, type AuthConfig } from '../core/api';
import { baseUrl } from '../core/session';

export interface AuthConfigState {
  config: AuthConfig | null;
  loaded: boolean;
  failed: boolean;
  retry: () => void;
}

export function useAuthConfig(server?: string): AuthConfigState {
  const target = server ?? baseUrl();
  const [state, setState] = useState<{
    for: string;
    config: AuthConfig | null;
    failed: boolean;
  } | null>(null);
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let current = true;
    authConfig(target).then(
      (config) => current && setState({ for: target, config, failed: false }),
      () => current && setState({ for: target, config: null, failed: true }),
    );
    return () => {
      current = false;
    };
  }, [target, attempt]);

  const retry = useCallback(() => setAttempt((a) => a + 1), []);
  const mine = state?.for === target ? state : null;
  return {
    config: mine?.config ?? null,
    loaded: Boolean(mine && !mine.failed),
    failed: Boolean(mine?.failed),
    retry,
  };
}
