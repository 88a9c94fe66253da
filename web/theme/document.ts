// The theme document (schema 1): the member lists and types every part of the
// theme engine and the appearance settings share.

export const BASES = ['crisp', 'paper', 'soft'] as const;
export type Base = (typeof BASES)[number];

export const SCHEMES = ['light', 'dark'] as const;
export type Scheme = (typeof SCHEMES)[number];

/** Colours a document may set, in the order they are checked and written. */
export const COLOUR_MEMBERS = [
  'accent',
  'accent_ink',
  'on_accent',
  'bg',
  'panel',
  'surface',
  'line',
  'text',
  'text_2',
  'text_3',
  'selected',
  'mark',
] as const;
export type ColourMember = (typeof COLOUR_MEMBERS)[number];

/** Colours the engine derives; only presets give their own values. */
export const DERIVED_MEMBERS = [
  'surface_2',
  'hover',
  'line_strong',
  'accent_hover',
  'accent_soft',
  'focus',
  'ok',
  'warn',
  'danger',
  'danger_soft',
  'code_bg',
  'code_num',
] as const;
export type DerivedMember = (typeof DERIVED_MEMBERS)[number];

export type ResolvedMember = ColourMember | DerivedMember;

export const UI_FONTS = ['system-sans', 'system-serif', 'rounded'] as const;
export const READING_FONTS = ['sans', 'serif'] as const;
export const RADII = ['sharp', 'default', 'round'] as const;
export const DENSITIES = ['compact', 'comfortable'] as const;

export type UiFont = (typeof UI_FONTS)[number];
export type ReadingFont = (typeof READING_FONTS)[number];
export type Radius = (typeof RADII)[number];
export type Density = (typeof DENSITIES)[number];

export const TYPOGRAPHY_MEMBERS = [
  'ui_font',
  'reading_font',
  'reading_size',
  'reading_line_height',
  'reading_width',
] as const;

export interface Typography {
  ui_font: UiFont;
  reading_font: ReadingFont;
  reading_size: number;
  reading_line_height: number;
  reading_width: number;
}

export type SchemeColours = Partial<Record<ColourMember, string>>;
export type SchemeTokens = Partial<Record<DerivedMember, string>>;

export interface ThemeDocument {
  schema: 1;
  id: string;
  name: string;
  base: Base;
  colors?: Partial<Record<Scheme, SchemeColours>>;
  typography?: Partial<Typography>;
  shape?: { radius?: Radius };
  density?: Density;
  /** Presets only. */
  tokens?: Record<Scheme, SchemeTokens>;
}

export interface ThemeError {
  /** Dotted member path; empty for the document as a whole. */
  path: string;
  message: string;
}

export type ThemeResult = { ok: true; value: ThemeDocument } | { ok: false; errors: ThemeError[] };

export const MAX_THEME_BYTES = 16384;
