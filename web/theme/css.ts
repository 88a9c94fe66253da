// The resolved theme as CSS custom properties: layout variables, the colour
// variables of each scheme, and the stylesheet text the runtime applies.
import { mix, rgba } from './colour';
import type { Radius, Scheme } from './document';
import { RESOLVED_ORDER, type ResolvedColours, type ResolvedTheme } from './resolve';

export type CssVariable = readonly [name: string, value: string];

export const FONT_STACKS = {
  sans: "-apple-system, BlinkMacSystemFont, 'PingFang SC', 'Microsoft YaHei UI', 'Microsoft YaHei', 'Noto Sans CJK SC', 'Source Han Sans SC', 'HarmonyOS Sans SC', 'Segoe UI', Roboto, sans-serif",
  serif:
    "'Songti SC', 'STSong', 'Noto Serif CJK SC', 'Source Han Serif SC', 'Noto Serif SC', 'SimSun', Georgia, serif",
  rounded:
    "ui-rounded, 'SF Pro Rounded', -apple-system, BlinkMacSystemFont, 'PingFang SC', 'Microsoft YaHei UI', 'Microsoft YaHei', 'Noto Sans CJK SC', 'Source Han Sans SC', 'HarmonyOS Sans SC', 'Segoe UI', Roboto, sans-serif",
  mono: "ui-monospace, 'SF Mono', Menlo, Consolas, 'Noto Sans Mono CJK SC', monospace",
} as const;

const RADIUS_SCALES: Record<Radius, { sizes: [number, number, number, number]; button: string }> = {
  sharp: { sizes: [2, 4, 6, 8], button: '4px' },
  default: { sizes: [4, 6, 8, 10], button: '6px' },
  round: { sizes: [8, 10, 14, 18], button: '999px' },
};

const DENSITIES = {
  compact: { row: 28, control: 28, font: 13, padding: 12 },
  comfortable: { row: 32, control: 32, font: 14, padding: 16 },
} as const;

const px = (n: number) => `${n}px`;

/** Rounds size × percent / 100 to an integer, halves up, without float drift. */
const scaled = (size: number, percent: number) => Math.round((size * percent) / 100);

export function layoutVariables(theme: ResolvedTheme): CssVariable[] {
  const t = theme.typography;
  const scale = RADIUS_SCALES[theme.radius];
  const density = DENSITIES[theme.density];
  const round = theme.radius === 'round';
  const ui =
    t.ui_font === 'system-serif'
      ? FONT_STACKS.serif
      : t.ui_font === 'rounded'
        ? FONT_STACKS.rounded
        : FONT_STACKS.sans;
  const read =
    t.reading_font === 'serif'
      ? FONT_STACKS.serif
      : t.ui_font === 'rounded'
        ? FONT_STACKS.rounded
        : FONT_STACKS.sans;
  const [s, m, l, xl] = scale.sizes;
  return [
    ['--font-ui', ui],
    ['--font-read', read],
    ['--mono', FONT_STACKS.mono],
    ['--read-size', px(t.reading_size)],
    ['--read-lh', String(t.reading_line_height)],
    ['--read-width', px(t.reading_width)],
    ['--read-h1', px(scaled(t.reading_size, 187))],
    ['--read-h2', px(scaled(t.reading_size, 130))],
    ['--read-h3', px(scaled(t.reading_size, 112))],
    ['--read-weight-h', t.reading_font === 'serif' ? '700' : '600'],
    ['--fs-xs', '12px'],
    ['--fs-s', px(density.font - 1)],
    ['--fs-m', px(density.font)],
    ['--fs-l', '17px'],
    ['--fs-xl', '22px'],
    ['--lh-ui', '1.45'],
    ['--r-s', px(s)],
    ['--r-m', px(m)],
    ['--r-l', px(l)],
    ['--r-xl', px(xl)],
    ['--r-btn', scale.button],
    ['--row', px(density.row)],
    ['--ctl', px(density.control)],
    ['--pad', px(density.padding)],
    ['--shell-inset', round ? '8px' : '0px'],
    ['--shell-radius', round ? px(xl) : '0px'],
    ['--shell-shadow', round ? 'var(--shadow-pane)' : 'none'],
    ['--shell-line', round ? 'transparent' : 'var(--line)'],
    ['--fast', '120ms'],
    ['--ease', 'cubic-bezier(.2, 0, 0, 1)'],
  ];
}

export function colourVariables(c: ResolvedColours, scheme: Scheme): CssVariable[] {
  const dark = scheme === 'dark';
  const ring = (colour: string, alpha: number) =>
    `0 0 0 1px ${colour}, 0 0 0 4px ${rgba(colour, alpha)}`;
  const vars: CssVariable[] = RESOLVED_ORDER.map((k) => [`--${k.replace(/_/g, '-')}`, c[k]]);
  vars.push(
    ['--ok-soft', mix(c.bg, c.ok, dark ? 0.16 : 0.1)],
    ['--warn-soft', mix(c.bg, c.warn, dark ? 0.16 : 0.1)],
    ['--grid', rgba(c.text, dark ? 0.045 : 0.055)],
    ['--ring', ring(c.focus, dark ? 0.22 : 0.16)],
    ['--ring-danger', ring(c.danger, dark ? 0.2 : 0.14)],
    ['--glow', rgba(c.focus, dark ? 0.22 : 0.16)],
    [
      '--shadow-pop',
      dark
        ? '0 8px 24px rgba(0, 0, 0, .45), 0 0 0 1px rgba(255, 255, 255, .06)'
        : `0 8px 24px ${rgba(c.text, 0.12)}, 0 0 0 1px ${rgba(c.text, 0.06)}`,
    ],
    [
      '--shadow-card',
      dark
        ? '0 0 0 1px rgba(255, 255, 255, .02), 0 16px 40px -12px rgba(0, 0, 0, .6)'
        : `0 1px 2px ${rgba(c.text, 0.04)}, 0 12px 32px -12px ${rgba(c.text, 0.12)}`,
    ],
    [
      '--shadow-pane',
      dark
        ? '0 0 0 1px rgba(255, 255, 255, .05)'
        : `0 1px 2px ${rgba(c.text, 0.05)}, 0 2px 8px ${rgba(c.text, 0.04)}`,
    ],
    ['--scrim', dark ? 'rgba(0, 0, 0, .6)' : rgba(c.text, 0.32)],
    ['--skeleton', mix(c.bg, c.text, dark ? 0.08 : 0.06)],
    ['--on-accent-soft', rgba(c.on_accent, 0.16)],
    ['color-scheme', dark ? 'dark' : 'light'],
  );
  return vars;
}

function rule(selector: string, vars: readonly CssVariable[], indent = ''): string[] {
  return [
    `${indent}${selector} {`,
    ...vars.map(([name, value]) => `${indent}  ${name}: ${value};`),
    `${indent}}`,
  ];
}

export function cssText(theme: ResolvedTheme, root = ':root'): string {
  const dark = colourVariables(theme.colors.dark, 'dark');
  return [
    `/* 主题变量（基于预设 ${theme.base}），由 packages/theme 生成 */`,
    ...rule(root, [...layoutVariables(theme), ...colourVariables(theme.colors.light, 'light')]),
    '@media (prefers-color-scheme: dark) {',
    ...rule(`${root}:not([data-theme='light'])`, dark, '  '),
    '}',
    ...rule(`${root}[data-theme='dark']`, dark),
    '',
  ].join('\n');
}

export const RUNTIME_ROOT = ':root:root';
