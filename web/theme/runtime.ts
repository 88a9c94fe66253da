// The theme hooks the frame and the sign-in screen call: start-up, sign-in,
// sign-out, and the site theme of a server typed on sign-in.
import { useStore } from '../core/store';
import {
  clearPersonalTheme,
  loadPersonalTheme as loadPersonal,
  loadSiteTheme,
  startTheme,
  themeState,
} from './engine';

export function startThemeRuntime(): void {
  startTheme();
}

export function loadPersonalTheme(): Promise<void> {
  return loadPersonal();
}

export function resetPersonalTheme(): void {
  clearPersonalTheme();
}

/** Loads and previews the site theme of the server typed on sign-in. */
export function previewSiteTheme(base: string): Promise<void> {
  return loadSiteTheme(base);
}

/** Name of the active site theme, or null when none is active. */
export function activeSiteThemeName(): string | null {
  return themeState.getSnapshot().site?.name ?? null;
}

/** The same, re-rendering when the site theme changes. */
export function useActiveSiteThemeName(): string | null {
  return useStore(themeState).site?.name ?? null;
}
