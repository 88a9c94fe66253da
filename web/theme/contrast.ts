// The contrast checks a theme must pass before it can be saved: sixteen
// colour pairs in each scheme. Pass or fail is decided on the exact ratio;
// the two-decimal figure is for display only (4.499 shows "4.50" and fails).
import type { CatalogueKey } from '../i18n/core';
import { contrastRatio } from './colour';
import { SCHEMES, type ResolvedMember, type Scheme } from './document';
import type { ResolvedTheme } from './resolve';
import '../i18n/catalogue/later/settings-appearance';

export interface ContrastPair {
  fg: ResolvedMember;
  bg: ResolvedMember;
  min: number;
  level: 'error' | 'warn';
  label: CatalogueKey;
}

export const CONTRAST_PAIRS: readonly ContrastPair[] = [
  { fg: 'text', bg: 'bg', min: 4.5, level: 'error', label: 'settings.contrast.pair.textBg' },
  { fg: 'text', bg: 'panel', min: 4.5, level: 'error', label: 'settings.contrast.pair.textPanel' },
  {
    fg: 'text',
    bg: 'surface',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.textSurface',
  },
  { fg: 'text_2', bg: 'bg', min: 4.5, level: 'error', label: 'settings.contrast.pair.text2Bg' },
  {
    fg: 'text_2',
    bg: 'panel',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.text2Panel',
  },
  { fg: 'text_3', bg: 'bg', min: 4.5, level: 'error', label: 'settings.contrast.pair.text3Bg' },
  {
    fg: 'text_3',
    bg: 'panel',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.text3Panel',
  },
  {
    fg: 'on_accent',
    bg: 'accent',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.onAccentAccent',
  },
  {
    fg: 'accent_ink',
    bg: 'bg',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.accentInkBg',
  },
  {
    fg: 'accent_ink',
    bg: 'selected',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.accentInkSelected',
  },
  { fg: 'text', bg: 'mark', min: 4.5, level: 'error', label: 'settings.contrast.pair.textMark' },
  {
    fg: 'accent_ink',
    bg: 'accent_soft',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.accentInkSoft',
  },
  {
    fg: 'danger',
    bg: 'danger_soft',
    min: 4.5,
    level: 'error',
    label: 'settings.contrast.pair.dangerSoft',
  },
  { fg: 'focus', bg: 'bg', min: 3, level: 'warn', label: 'settings.contrast.pair.focusBg' },
  { fg: 'accent', bg: 'bg', min: 1.5, level: 'error', label: 'settings.contrast.pair.accentBg' },
  { fg: 'accent', bg: 'bg', min: 3, level: 'warn', label: 'settings.contrast.pair.accentBg' },
];

export const CONTRAST_CHECK_COUNT = CONTRAST_PAIRS.length * SCHEMES.length;

export interface ContrastResult extends ContrastPair {
  scheme: Scheme;
  fgColour: string;
  bgColour: string;
  ratio: number;
  pass: boolean;
}

export interface ContrastReport {
  /** Failed checks of level error: they block saving. */
  errors: ContrastResult[];
  /** Failed warnings, less those whose scheme and pair also failed as an error. */
  warnings: ContrastResult[];
}

export function checkContrast(theme: ResolvedTheme): ContrastReport {
  const results: ContrastResult[] = [];
  for (const scheme of SCHEMES) {
    const colours = theme.colors[scheme];
    for (const pair of CONTRAST_PAIRS) {
      const ratio = contrastRatio(colours[pair.fg], colours[pair.bg]);
      results.push({
        ...pair,
        scheme,
        fgColour: colours[pair.fg],
        bgColour: colours[pair.bg],
        ratio,
        pass: ratio >= pair.min,
      });
    }
  }
  const errors = results.filter((r) => r.level === 'error' && !r.pass);
  const warnings = results.filter(
    (r) =>
      r.level === 'warn' &&
      !r.pass &&
      !errors.some((e) => e.scheme === r.scheme && e.fg === r.fg && e.bg === r.bg),
  );
  return { errors, warnings };
}

/** The ratio as shown: two decimals, never used to decide. */
export function formatRatio(ratio: number): string {
  return ratio.toFixed(2);
}
