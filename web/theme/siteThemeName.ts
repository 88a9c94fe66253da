// The active site theme's name, for the account pages' footer.
import { useStore } from '../core/store';
import { themeState } from './engine';

/** Name of the active site theme, or null when none is active. */
export function activeSiteThemeName(): string | null {
  return themeState.getSnapshot().site?.name ?? null;
}

/** The same, re-rendering when the site theme changes. */
export function useActiveSiteThemeName(): string | null {
  return useStore(themeState).site?.name ?? null;
}
