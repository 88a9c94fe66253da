// Theme runtime entry points the frame and sign-in call. They do nothing until
// the theme engine lands; the calls are already in their places.
export function startThemeRuntime(): void {}

export function loadPersonalTheme(): Promise<void> {
  return Promise.resolve();
}

export function resetPersonalTheme(): void {}

/** Loads and previews the site theme of the server typed on sign-in. */
export function previewSiteTheme(base: string): Promise<void> {
  void base;
  return Promise.resolve();
}

/** Name of the active site theme, or null when none is active. */
export function activeSiteThemeName(): string | null {
  return null;
}
