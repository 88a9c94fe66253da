// Resolving a preset plus the site and personal layers into the full theme:
// every colour of both schemes, typography, corners and density.
import { BLACK, WHITE, contrastRatio, firstReadable, fromHsl, mix, toHsl } from './colour';
import {
  SCHEMES,
  type Base,
  type Density,
  type Radius,
  type ResolvedMember,
  type Scheme,
  type ThemeDocument,
  type Typography,
} from './document';
import { PRESETS } from './presets';
import { cleanTheme } from './validate';

/** The resolved colours of one scheme, in the order the CSS writes them. */
export const RESOLVED_ORDER = [
  'bg',
  'panel',
  'surface',
  'surface_2',
  'hover',
  'selected',
  'line',
  'line_strong',
  'text',
  'text_2',
  'text_3',
  'accent',
  'accent_hover',
  'accent_soft',
  'accent_ink',
  'on_accent',
  'focus',
  'ok',
  'warn',
  'danger',
  'danger_soft',
  'mark',
  'code_bg',
  'code_num',
] as const satisfies readonly ResolvedMember[];

export type ResolvedColours = Record<ResolvedMember, string>;

export interface ResolvedTheme {
  id: string;
  name: string;
  base: Base;
  colors: Record<Scheme, ResolvedColours>;
  typography: Typography;
  radius: Radius;
  density: Density;
}

type ColourMap = Partial<Record<ResolvedMember, string>>;

const ACCENT_DEPENDENT = [
  'accent_ink',
  'on_accent',
  'selected',
  'accent_hover',
  'accent_soft',
  'focus',
] as const;

/** A lighter shade of the accent's hue that reads on the dark background. */
export function darkCompanion(accent: string, darkBg: string): string {
  const { h, s: sat, l: own } = toHsl(accent);
  const s = Math.min(sat, 0.6);
  const start = Math.max(own, 0.45);
  // Stepped by multiplication: adding 0.01 repeatedly drifts off the grid.
  for (let i = 0; start + i * 0.01 <= 0.86 + 1e-9; i++) {
    const candidate = fromHsl(h, s, start + i * 0.01);
    if (contrastRatio(candidate, darkBg) >= 7) return candidate;
  }
  return fromHsl(h, s, 0.86);
}

function applyLayerColours(maps: Record<Scheme, ColourMap>, layer: ThemeDocument): void {
  for (const scheme of SCHEMES) {
    const given: ColourMap | undefined = layer.colors?.[scheme];
    if (!given) continue;
    const m = maps[scheme];
    if (given.accent) for (const k of ACCENT_DEPENDENT) if (!given[k]) delete m[k];
    if (given.bg || given.text) {
      delete m.hover;
      delete m.surface_2;
      delete m.code_bg;
      delete m.line_strong;
      if (given.bg && !given.surface && m.surface === m.bg) m.surface = given.bg;
    }
    if (given.line) delete m.line_strong;
    Object.assign(m, given);
  }
  const lightAccent = layer.colors?.light?.accent;
  if (lightAccent && !layer.colors?.dark?.accent) {
    const dark = maps.dark;
    for (const k of ACCENT_DEPENDENT) delete dark[k];
    dark.accent = darkCompanion(lightAccent, dark.bg ?? BLACK);
  }
}

function need(m: ColourMap, k: ResolvedMember): string {
  const v = m[k];
  if (v === undefined) throw new Error(`missing colour ${k}`);
  return v;
}

/** Fills every colour the map leaves open, each from the final values before it. */
export function deriveColours(map: ColourMap, scheme: Scheme): ResolvedColours {
  const m: ColourMap = { ...map };
  const dark = scheme === 'dark';
  const g = (k: ResolvedMember) => need(m, k);
  const fill = (k: ResolvedMember, value: () => string) => {
    if (m[k] === undefined) m[k] = value();
  };
  fill('hover', () => mix(g('bg'), g('text'), dark ? 0.09 : 0.075));
  fill('surface_2', () => mix(g('bg'), g('text'), dark ? 0.06 : 0.055));
  fill('line_strong', () => mix(g('line'), g('text'), dark ? 0.1 : 0.12));
  fill('accent_soft', () => mix(g('bg'), g('accent'), dark ? 0.2 : 0.11));
  fill('selected', () => g('accent_soft'));
  fill('accent_hover', () => mix(g('accent'), dark ? WHITE : BLACK, 0.15));
  fill('accent_ink', () =>
    firstReadable(g('accent'), dark ? WHITE : BLACK, [g('bg'), g('panel'), g('selected')], 4.5),
  );
  fill('on_accent', () =>
    contrastRatio(WHITE, g('accent')) >= 4.5
      ? WHITE
      : firstReadable(mix(g('accent'), BLACK, 0.7), BLACK, [g('accent')], 4.5),
  );
  fill('focus', () => (contrastRatio(g('accent'), g('bg')) >= 3 ? g('accent') : g('accent_ink')));
  fill('warn', () => (dark ? '#e0b25a' : '#8a5a00'));
  fill('danger', () => (dark ? '#f07a6e' : '#c4372c'));
  fill('surface', () => g('bg'));
  fill('ok', () => (dark ? '#4cc38a' : '#18794e'));
  fill('danger_soft', () => mix(g('bg'), g('danger'), dark ? 0.18 : 0.1));
  fill('code_bg', () => mix(g('bg'), g('text'), dark ? 0.04 : 0.045));
  fill('code_num', () => g('warn'));
  const out = {} as ResolvedColours;
  for (const k of RESOLVED_ORDER) out[k] = g(k);
  return out;
}

/**
 * The preset of the chosen base with the layers that take part laid over it.
 * The engine still guards it with a fallback to the plain preset.
 */
export function resolve(
  siteLayer: ThemeDocument | null | undefined,
  personalLayer: ThemeDocument | null | undefined,
): ResolvedTheme {
  // Only validated documents take part: a layer that does not validate is
  // absent, so no caller can carry raw text into the CSS.
  const site = cleanTheme(siteLayer);
  const personal = cleanTheme(personalLayer);
  const base: Base = personal?.base ?? site?.base ?? 'crisp';
  const preset = PRESETS[base] ?? PRESETS.crisp;
  const layers = [site && site.base === base ? site : null, personal ?? null].filter(
    (l): l is ThemeDocument => l !== null,
  );
  const maps: Record<Scheme, ColourMap> = {
    light: { ...preset.tokens?.light, ...preset.colors?.light },
    dark: { ...preset.tokens?.dark, ...preset.colors?.dark },
  };
  const typography = { ...preset.typography } as Typography;
  let radius = preset.shape?.radius ?? 'default';
  let density = preset.density ?? 'comfortable';
  let id = preset.id;
  let name = preset.name;
  for (const layer of layers) {
    applyLayerColours(maps, layer);
    Object.assign(typography, layer.typography);
    radius = layer.shape?.radius ?? radius;
    density = layer.density ?? density;
    id = layer.id;
    name = layer.name;
  }
  return {
    id,
    name,
    base: preset.base,
    colors: { light: deriveColours(maps.light, 'light'), dark: deriveColours(maps.dark, 'dark') },
    typography,
    radius,
    density,
  };
}
