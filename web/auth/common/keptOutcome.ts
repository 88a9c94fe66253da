// The outcome of a finished account screen (registered, reset mail sent,
// password reset), kept for this tab so a reload shows it again instead of the
// empty form, or the form with a token that was already used. It goes once the
// user moves on to another screen.
import { useEffect, useState } from 'react';
import { currentRoute } from '../../core/router';
import { SESSION_KEYS, sessionStore } from '../../core/storage';

export type Outcome =
  | { screen: 'register'; email: string; mailEnabled: boolean }
  | { screen: 'forgot'; email: string }
  | { screen: 'reset' };

export function keepOutcome(outcome: Outcome): void {
  sessionStore.setJson(SESSION_KEYS.accountOutcome, outcome);
}

export function keptOutcome<S extends Outcome['screen']>(
  screen: S,
): Extract<Outcome, { screen: S }> | null {
  const stored = sessionStore.getJson(SESSION_KEYS.accountOutcome) as Outcome | null;
  if (!stored || typeof stored !== 'object' || stored.screen !== screen) return null;
  if ('email' in stored && typeof stored.email !== 'string') return null;
  return stored as Extract<Outcome, { screen: S }>;
}

/** The kept outcome of `screen`, read once; dropped when the route leaves the screen. */
export function useKeptOutcome<S extends Outcome['screen']>(
  screen: S,
): Extract<Outcome, { screen: S }> | null {
  const [outcome] = useState(() => keptOutcome(screen));
  useEffect(
    () => () => {
      // Deferred: a remount of the same screen (development's double effects)
      // keeps it; a move to another screen drops it.
      setTimeout(() => {
        if (currentRoute().parts[0] !== screen) sessionStore.remove(SESSION_KEYS.accountOutcome);
      }, 0);
    },
    [screen],
  );
  return outcome;
}
