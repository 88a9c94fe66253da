// The pure rules of the Appearance tab: the working theme and its edits, the
// preview, dirtiness, the site document, and the texts built from errors.
import { ApiError, errorMessage } from '../../core/api/errors';
import type { Language } from '../../i18n/language';
import type { CatalogueKey, TranslateParams } from '../../i18n/core';
import {
  SCHEMES,
  type Base,
  type ColourMember,
  type Density,
  type Radius,
  type SchemeColours,
  type ThemeDocument,
  type ThemeError,
  type Typography,
} from '../document';
import { resolve, type ResolvedTheme } from '../resolve';
import { cleanTheme, serialiseTheme, validateTheme } from '../validate';
import '../../i18n/catalogue/later/settings-appearance';

type Translate = (key: CatalogueKey, params?: TranslateParams) => string;

export const PERSONAL_ID = 'personal';
/** Stored in every UI language. */
export const PERSONAL_NAME = '我的偏好';

export const SWATCHES: readonly { colour: string; label: CatalogueKey }[] = [
  { colour: '#0b7363', label: 'settings.swatch.teal' },
  { colour: '#2f5d8a', label: 'settings.swatch.slateBlue' },
  { colour: '#4f46b8', label: 'settings.swatch.indigo' },
  { colour: '#2f7a3d', label: 'settings.swatch.forest' },
  { colour: '#b4442c', label: 'settings.swatch.brick' },
  { colour: '#b8336a', label: 'settings.swatch.rose' },
  { colour: '#f2b13c', label: 'settings.swatch.amber' },
  { colour: '#3d4450', label: 'settings.swatch.graphite' },
];

export function defaultDocument(base: Base): ThemeDocument {
  return { schema: 1, id: PERSONAL_ID, name: PERSONAL_NAME, base };
}

export function siteBase(site: ThemeDocument | null): Base {
  return site?.base ?? 'crisp';
}

/** What the tab starts from: the saved personal theme, else the site's base. */
export function initialWorking(saved: ThemeDocument | null, site: ThemeDocument | null) {
  return saved ?? defaultDocument(siteBase(site));
}

export function previewTheme(site: ThemeDocument | null, working: ThemeDocument): ResolvedTheme {
  try {
    return resolve(site, working);
  } catch {
    return resolve(site, null);
  }
}

function canonical(doc: ThemeDocument): string {
  const result = validateTheme(doc);
  return serialiseTheme(result.ok ? result.value : doc);
}

export function sameDocument(a: ThemeDocument, b: ThemeDocument): boolean {
  return canonical(a) === canonical(b);
}

export function isDirty(
  working: ThemeDocument,
  saved: ThemeDocument | null,
  site: ThemeDocument | null,
): boolean {
  if (saved) return !sameDocument(working, saved);
  if (working.base !== siteBase(site)) return true;
  return !sameDocument(working, defaultDocument(working.base));
}

/** Whether the working theme is still what the tab started from: the save, else the site's base. */
export function isUntouched(
  working: ThemeDocument,
  saved: ThemeDocument | null,
  site: ThemeDocument | null,
): boolean {
  return sameDocument(working, initialWorking(saved, site));
}

function withSchemes(
  doc: ThemeDocument,
  change: (light: SchemeColours, dark: SchemeColours) => void,
): ThemeDocument {
  const light: SchemeColours = { ...doc.colors?.light };
  const dark: SchemeColours = { ...doc.colors?.dark };
  change(light, dark);
  const colors: ThemeDocument['colors'] = {};
  if (Object.keys(light).length > 0) colors.light = light;
  if (Object.keys(dark).length > 0) colors.dark = dark;
  const next: ThemeDocument = { ...doc, colors };
  if (!colors.light && !colors.dark) delete next.colors;
  return next;
}

/** A swatch or custom colour sets the light accent and lets the dark one be derived; null follows the preset. */
export function withAccent(doc: ThemeDocument, accent: string | null): ThemeDocument {
  return withSchemes(doc, (light, dark) => {
    if (accent) light.accent = accent.toLowerCase();
    else delete light.accent;
    delete dark.accent;
  });
}

export function withTypography<K extends keyof Typography>(
  doc: ThemeDocument,
  member: K,
  value: Typography[K],
): ThemeDocument {
  return { ...doc, typography: { ...doc.typography, [member]: value } };
}

export function withRadius(doc: ThemeDocument, radius: Radius): ThemeDocument {
  return { ...doc, shape: { radius } };
}

export function withDensity(doc: ThemeDocument, density: Density): ThemeDocument {
  return { ...doc, density };
}

/** The document Save sends: always "personal" / "我的偏好", cleaned when valid. */
export function personalDocument(working: ThemeDocument): ThemeDocument {
  const doc = { ...working, id: PERSONAL_ID, name: PERSONAL_NAME };
  return cleanTheme(doc) ?? doc;
}

const ACCENT_GROUP: readonly ColourMember[] = ['accent_ink', 'on_accent', 'selected'];

/**
 * The site document built from the working theme over the current site theme.
 * Meant to resolve to exactly what the preview showed: with a light accent and
 * no dark one, the preview derives the dark accent afresh, so the site's dark
 * accent and its companions are dropped as well (keeping them would save a
 * dark look nobody previewed or checked).
 */
export function buildSiteDocument(
  working: ThemeDocument,
  site: ThemeDocument | null,
  name: string,
  id: string,
): Record<string, unknown> {
  const taking = site && site.base === working.base ? site : null;
  const derivesDarkAccent = Boolean(working.colors?.light?.accent && !working.colors?.dark?.accent);
  const colors: Record<string, SchemeColours> = {};
  for (const scheme of SCHEMES) {
    const mine = working.colors?.[scheme];
    const map: SchemeColours = { ...taking?.colors?.[scheme] };
    if (mine?.accent) for (const k of ACCENT_GROUP) delete map[k];
    if (scheme === 'dark' && derivesDarkAccent) {
      delete map.accent;
      for (const k of ACCENT_GROUP) delete map[k];
    }
    Object.assign(map, mine);
    if (Object.keys(map).length > 0) colors[scheme] = map;
  }
  const doc: Record<string, unknown> = {
    schema: 1,
    id: id.trim(),
    name: name.trim(),
    base: working.base,
  };
  if (Object.keys(colors).length > 0) doc.colors = colors;
  const typography = { ...taking?.typography, ...working.typography };
  if (Object.keys(typography).length > 0) doc.typography = typography;
  const shape = working.shape ?? taking?.shape;
  if (shape) doc.shape = shape;
  const density = working.density ?? taking?.density;
  if (density) doc.density = density;
  pinDerivedDarkAccent(doc, previewTheme(site, working));
  return doc;
}

/**
 * A dark accent the preview derived from the site's light accent against the
 * site's dark background would be derived again against another background
 * once the two documents are one; the previewed shade is kept instead.
 */
function pinDerivedDarkAccent(doc: Record<string, unknown>, previewed: ResolvedTheme): void {
  const cleaned = cleanTheme(doc);
  if (!cleaned) return;
  const shade = previewed.colors.dark.accent;
  if (resolve(null, cleaned).colors.dark.accent === shade) return;
  const colors = (doc.colors ?? {}) as Record<string, SchemeColours>;
  colors.dark = { ...colors.dark, accent: shade };
  doc.colors = colors;
}

/** Validation errors as one text: the messages in Chinese, the field paths in English. */
export function validationText(errors: readonly ThemeError[], lang: Language, t: Translate) {
  if (lang === 'zh') return errors.map((e) => e.message).join('；');
  const paths = [...new Set(errors.map((e) => e.path).filter(Boolean))];
  return paths.length > 0
    ? t('settings.theme.invalidFields', { fields: paths.join(', ') })
    : t('settings.theme.invalid');
}

export function themeRequestError(error: unknown, t: Translate): string {
  if (error instanceof ApiError) {
    if (error.status === 413) return t('settings.theme.tooLarge');
    if (error.status === 403) return t('settings.theme.notAdmin');
    if (error.status === 404) return t('settings.theme.unsupported');
  }
  return errorMessage(error);
}

/** Characters per line of note text: CJK glyphs are one em wide, Latin about half. */
export function widthHintCount(width: number, size: number, lang: Language): number {
  return Math.round(lang === 'zh' ? width / size : width / (size * 0.5));
}

export function statusKey(state: {
  blocking: boolean;
  dirty: boolean;
  saved: boolean;
  site: boolean;
}): CatalogueKey {
  if (state.blocking) return 'settings.appearance.status.contrast';
  if (state.dirty) return 'settings.appearance.status.dirty';
  if (state.saved) return 'settings.appearance.status.saved';
  if (state.site) return 'settings.appearance.status.site';
  return 'settings.appearance.status.default';
}
