// The theme engine of the page: the site and personal layers, the colour mode,
// and applying the result (one style element, root attributes, theme-color
// metas, the cache the first-paint script replays).
import { prefs, siteTheme } from '../core/api/themes';
import { baseUrl, subscribeUser, token } from '../core/session';
import { LOCAL_KEYS, localStore } from '../core/storage';
import { createStore, readOnly } from '../core/store';
import { RUNTIME_ROOT, cssText } from './css';
import type { Scheme, ThemeDocument } from './document';
import { resolve, type ResolvedTheme } from './resolve';
import { cleanTheme } from './validate';

export type ThemeMode = 'light' | 'dark' | 'system';

export interface ThemeState {
  site: ThemeDocument | null;
  personal: ThemeDocument | null;
  resolved: ResolvedTheme;
  mode: ThemeMode;
  /** The scheme in effect: the mode, or the system's preference for `system`. */
  scheme: Scheme;
}

export const STYLE_ID = 'theme-runtime';
const DARK_QUERY = '(prefers-color-scheme: dark)';

/**
 * Resolution and generation together, with one fallback for both: a layer the
 * arithmetic rejects (or any other defect in either step) gives plain crisp.
 */
export function resolveSafely(
  site: ThemeDocument | null,
  personal: ThemeDocument | null,
): { resolved: ResolvedTheme; css: string } {
  try {
    const resolved = resolve(site, personal);
    return { resolved, css: cssText(resolved, RUNTIME_ROOT) };
  } catch {
    const resolved = resolve(null, null);
    return { resolved, css: cssText(resolved, RUNTIME_ROOT) };
  }
}

function systemPrefersDark(): boolean {
  try {
    return window.matchMedia(DARK_QUERY).matches;
  } catch {
    return false;
  }
}

function schemeOf(mode: ThemeMode): Scheme {
  if (mode === 'system') return systemPrefersDark() ? 'dark' : 'light';
  return mode;
}

function storedMode(): ThemeMode {
  const value = localStore.get(LOCAL_KEYS.themeMode);
  return value === 'light' || value === 'dark' ? value : 'system';
}

/** The cached layers; every document is validated again, an invalid one is absent. */
function storedLayers(): { site: ThemeDocument | null; personal: ThemeDocument | null } {
  const value = localStore.getJson(LOCAL_KEYS.themeLayers);
  if (typeof value !== 'object' || value === null) return { site: null, personal: null };
  const layers = value as Record<string, unknown>;
  return { site: cleanTheme(layers.site), personal: cleanTheme(layers.personal) };
}

function initialState(): ThemeState {
  const { site, personal } = storedLayers();
  const mode = storedMode();
  return {
    site,
    personal,
    resolved: resolveSafely(site, personal).resolved,
    mode,
    scheme: schemeOf(mode),
  };
}

const store = createStore<ThemeState>(initialState());
let css = resolveSafely(store.getSnapshot().site, store.getSnapshot().personal).css;

/** The engine's state; re-read on every notification. */
export const themeState = readOnly(store);

function styleElement(): HTMLStyleElement {
  const found = document.head.querySelector<HTMLStyleElement>(`style#${STYLE_ID}`);
  if (found) return found;
  const style = document.createElement('style');
  style.id = STYLE_ID;
  document.head.appendChild(style);
  return style;
}

function paintMetas(state: ThemeState): void {
  const colour = state.resolved.colors[state.scheme].panel;
  for (const meta of document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]'))
    meta.content = colour;
}

function apply(state: ThemeState): void {
  const style = styleElement();
  if (style.textContent !== css) style.textContent = css;
  const root = document.documentElement;
  if (state.mode === 'system') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', state.mode);
  root.setAttribute('data-base', state.resolved.base);
  paintMetas(state);
  // Storage failures are ignored: the next start paints the defaults first.
  localStore.set(LOCAL_KEYS.themeCss, css);
  localStore.setJson(LOCAL_KEYS.themeLayers, { site: state.site, personal: state.personal });
  localStore.setJson(LOCAL_KEYS.themeChrome, {
    light: state.resolved.colors.light.panel,
    dark: state.resolved.colors.dark.panel,
  });
}

type Change = Partial<Pick<ThemeState, 'site' | 'personal' | 'mode'>>;

function update(change: Change): void {
  const current = store.getSnapshot();
  const next: ThemeState = { ...current, ...change };
  if ('site' in change || 'personal' in change) {
    const result = resolveSafely(next.site, next.personal);
    next.resolved = result.resolved;
    css = result.css;
  }
  next.scheme = schemeOf(next.mode);
  apply(next);
  store.set(next);
}

// Answers that arrive after a newer request, a sign-out or a change of
// session belong to another moment and are dropped.
let siteRequest = 0;
let personalRequest = 0;
/** The server address the current site theme came from. */
let siteSource: string | null = null;

let started = false;

export function startTheme(): void {
  if (started) return;
  started = true;
  update({});
  try {
    window.matchMedia(DARK_QUERY).addEventListener('change', () => {
      const state = store.getSnapshot();
      const next = { ...state, scheme: schemeOf(state.mode) };
      paintMetas(next);
      store.set(next);
    });
  } catch {
    /* no media queries: the scheme stays as it is */
  }
  // A 401 anywhere ends the session without the sign-out path: the personal
  // look must go with it.
  subscribeUser(() => {
    if (!token() && store.getSnapshot().personal) clearPersonalTheme();
  });
  void loadSiteTheme();
}

/** GET /theme of the session's server, or of another address (sign-in). */
export async function loadSiteTheme(server?: string): Promise<void> {
  const mine = ++siteRequest;
  const source = server || baseUrl();
  try {
    const answer = await siteTheme(server);
    if (mine !== siteRequest) return;
    siteSource = source;
    update({ site: cleanTheme(answer?.site) });
  } catch {
    /* the current or cached look stays */
  }
}

export async function loadPersonalTheme(): Promise<void> {
  const bearer = token();
  if (!bearer) return;
  // Signed in to another server than the one whose site theme shows.
  if (siteSource !== null && siteSource !== baseUrl()) void loadSiteTheme();
  const mine = ++personalRequest;
  try {
    const answer = await prefs();
    if (mine !== personalRequest || token() !== bearer) return;
    update({ personal: cleanTheme(answer?.theme) });
  } catch {
    /* the current or cached look stays */
  }
}

export function setSiteTheme(doc: ThemeDocument | null): void {
  siteRequest++;
  siteSource = baseUrl();
  update({ site: cleanTheme(doc) });
}

export function setPersonalTheme(doc: ThemeDocument | null): void {
  personalRequest++;
  update({ personal: cleanTheme(doc) });
}

export function clearPersonalTheme(): void {
  setPersonalTheme(null);
}

export function setMode(mode: ThemeMode): void {
  if (mode === 'system') localStore.remove(LOCAL_KEYS.themeMode);
  else localStore.set(LOCAL_KEYS.themeMode, mode);
  update({ mode });
}
