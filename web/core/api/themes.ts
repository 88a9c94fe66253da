// Site and personal themes. The document's shape belongs to the theme engine;
// here it is an opaque JSON object.
import { getJson, sendJson, sendPublic } from './client';

export type ThemeDocument = Record<string, unknown>;

export interface Preferences {
  theme: ThemeDocument | null;
}

export interface SiteThemeAnswer {
  site: ThemeDocument | null;
}

export const siteTheme = (base?: string) =>
  sendPublic<SiteThemeAnswer>('GET', '/theme', undefined, base);
export const putSiteTheme = (doc: ThemeDocument) =>
  sendJson<ThemeDocument>('PUT', '/theme/site', doc);
export const deleteSiteTheme = () => sendJson<unknown>('DELETE', '/theme/site');
export const prefs = () => getJson<Preferences>('/prefs');
export const putPrefsTheme = (doc: ThemeDocument | null) =>
  sendJson<ThemeDocument | null>('PUT', '/prefs/theme', doc);
