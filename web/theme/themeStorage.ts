// The theme's local storage keys and safe access to them: storage that is
// blocked or full is ignored, the page then starts from the stylesheet.
export const THEME_KEYS = {
  mode: 'note.themeMode',
  css: 'note.theme.css',
  layers: 'note.theme.layers',
  chrome: 'note.theme.chrome',
} as const;

export function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string | null): void {
  try {
    if (value === null) window.localStorage.removeItem(key);
    else window.localStorage.setItem(key, value);
  } catch {
    /* ignored: the next start paints the defaults first */
  }
}
