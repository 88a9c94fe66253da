import { useCallback, useEffect, useState } from 'react';

export const RESEND_SECONDS = 60;

/** Seconds left before another mail may be sent; `start` replaces any running count. */
export function useResendCountdown(): { secondsLeft: number; start: (seconds?: number) => void } {
  const [secondsLeft, setSecondsLeft] = useState(0);
  const [run, setRun] = useState(0);

  useEffect(() => {
    if (run === 0) return;
    const timer = setInterval(() => {
      setSecondsLeft((s) => {
        if (s <= 1) clearInterval(timer);
        return Math.max(0, s - 1);
      });
    }, 1000);
    return () => clearInterval(timer);
  }, [run]);

  const start = useCallback((seconds = RESEND_SECONDS) => {
    setSecondsLeft(seconds);
    setRun((r) => r + 1);
  }, []);

  return { secondsLeft, start };
}
