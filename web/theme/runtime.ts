// The theme hooks the frame and the sign-in screen call: start-up, sign-in,
// sign-out, and the site theme of a server typed on sign-in. The engine
// (checking, resolving, writing the CSS) loads after the first screen: the
// start script in index.html has already painted the look cached by the last
// visit, and the engine repaints only when a theme from the server differs.
// Calls made before it has loaded run in order once it has.
const engine = () => import('./engine');

export function startThemeRuntime(): void {
  void engine().then((e) => e.startTheme());
}

export function loadPersonalTheme(): Promise<void> {
  return engine().then((e) => e.loadPersonalTheme());
}

export function resetPersonalTheme(): void {
  void engine().then((e) => e.clearPersonalTheme());
}

/** Loads and previews the site theme of the server typed on sign-in. */
export function previewSiteTheme(base: string): Promise<void> {
  return engine().then((e) => e.loadSiteTheme(base));
}
