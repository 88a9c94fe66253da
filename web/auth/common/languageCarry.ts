// Changing the language reloads the page. An account screen keeps what the user
// had typed (never a password) and the error it showed across that reload, so
// the switch neither wipes the form nor drops the reason it was refused. The
// error travels as catalogue keys and failure records, and is shown again in
// the new language.
import { useEffect, useRef, useState } from 'react';
import { SESSION_KEYS, sessionStore } from '../../core/storage';
import type { CatalogueKey } from '../../i18n/core';
import { onLanguageReload } from '../../i18n/core';
import { isFailureRecord, type FailureRecord } from './failureRecord';

export interface Carried<F extends Record<string, string>> {
  fields: F;
  /** Errors of the checks made before sending, by field. */
  errors: Partial<Record<string, CatalogueKey>>;
  /** The last refused request, when its error is still shown. */
  failure: FailureRecord | null;
}

interface Stored {
  screen: string;
  fields: Record<string, unknown>;
  errors: Record<string, unknown>;
  failure: unknown;
}

// What this page load took out of storage, until the screen that asked for it
// has mounted: a first render that suspends is thrown away with its state and
// rendered again, and that second render must find the same values.
const taken = new Map<string, Stored>();

/** Reads and removes what `screen` left before the reload; null for another screen. */
export function takeCarried<F extends Record<string, string>>(
  screen: string,
  defaults: F,
): Carried<F> | null {
  let stored = taken.get(screen) ?? null;
  if (!stored) {
    stored = sessionStore.getJson(SESSION_KEYS.languageCarry) as Stored | null;
    if (!stored || typeof stored !== 'object') return null;
    if (stored.screen !== screen) return null;
    sessionStore.remove(SESSION_KEYS.languageCarry);
    taken.set(screen, stored);
  }
  const fields = { ...defaults };
  for (const name of Object.keys(defaults) as (keyof F)[]) {
    const value = stored.fields?.[name as string];
    if (typeof value === 'string') fields[name] = value as F[keyof F];
  }
  const errors: Carried<F>['errors'] = {};
  for (const [field, key] of Object.entries(stored.errors ?? {})) {
    if (typeof key === 'string') errors[field] = key as CatalogueKey;
  }
  return { fields, errors, failure: isFailureRecord(stored.failure) ? stored.failure : null };
}

export function storeCarried<F extends Record<string, string>>(
  screen: string,
  carried: Carried<F>,
): void {
  sessionStore.setJson(SESSION_KEYS.languageCarry, { screen, ...carried });
}

/**
 * What the screen left before a language reload (read once, on the first
 * render), and the registration of `current`, asked right before the next one.
 */
export function useLanguageCarry<F extends Record<string, string>>(
  screen: string,
  defaults: F,
  current: () => Carried<F>,
): Carried<F> | null {
  const [carried] = useState(() => takeCarried(screen, defaults));
  const latest = useRef(current);
  latest.current = current;
  useEffect(() => {
    taken.delete(screen);
    return onLanguageReload(() => storeCarried(screen, latest.current()));
  }, [screen]);
  return carried;
}
