import { describe, expect, it } from 'vitest';
import { BASES, type ThemeDocument } from './document';
import { colourVariables, cssText, layoutVariables } from './css';
import { resolveSafely } from './engine';
import { resolve } from './resolve';

const doc = (over: Record<string, unknown>): ThemeDocument =>
  ({ schema: 1, id: 't', name: 'T', base: 'crisp', ...over }) as ThemeDocument;
const layout = (over: Record<string, unknown>) =>
  Object.fromEntries(layoutVariables(resolve(null, doc(over))));

describe('CSS text', () => {
  // One reviewed snapshot per preset, holding both schemes.
  it.each(BASES)('%s', async (base) => {
    await expect(cssText(resolve(null, doc({ base })), ':root:root')).toMatchFileSnapshot(
      `__snapshots__/${base}.css`,
    );
  });

  it('writes the rules in order, indents inside the media block and ends with a line feed', () => {
    const lines = cssText(resolve(null, null), 'R').split('\n');
    expect(lines[0]).toBe('/* 主题变量（基于预设 crisp），由 packages/theme 生成 */');
    expect(lines[1]).toBe('R {');
    const media = lines.indexOf('@media (prefers-color-scheme: dark) {');
    expect(lines[media + 1]).toBe("  R:not([data-theme='light']) {");
    expect(lines[media + 2]).toBe('    --bg: #16181b;');
    expect(lines.at(-2)).toBe('}');
    expect(lines.at(-1)).toBe('');
    expect(lines).toContain("R[data-theme='dark'] {");
  });

  it.each<[string, Record<string, unknown>, Record<string, string>]>([
    [
      'text size 20',
      { typography: { reading_size: 20 } },
      { '--read-h1': '37px', '--read-h2': '26px', '--read-h3': '22px' },
    ],
    // 15 × 1.3 is 19.5 exactly: halves round up.
    [
      'crisp sizes',
      {},
      { '--read-size': '15px', '--read-h1': '28px', '--read-h2': '20px', '--read-h3': '17px' },
    ],
    [
      'round corners',
      { shape: { radius: 'round' } },
      {
        '--r-s': '8px',
        '--r-xl': '18px',
        '--r-btn': '999px',
        '--shell-inset': '8px',
        '--shell-radius': '18px',
        '--shell-shadow': 'var(--shadow-pane)',
        '--shell-line': 'transparent',
      },
    ],
    [
      'compact',
      { density: 'compact' },
      { '--row': '28px', '--ctl': '28px', '--fs-s': '12px', '--fs-m': '13px', '--pad': '12px' },
    ],
    [
      'serif reading',
      { typography: { reading_font: 'serif', reading_line_height: 1.65 } },
      { '--read-weight-h': '700', '--read-lh': '1.65' },
    ],
  ])('%s', (_name, over, expected) => {
    expect(layout(over)).toMatchObject(expected);
  });

  it('follows the rounded interface font in sans note text, not in serif', () => {
    const sans = layout({ typography: { ui_font: 'rounded' } });
    expect(sans['--font-read']).toBe(sans['--font-ui']);
    expect(sans['--font-ui']).toMatch(/^ui-rounded, 'SF Pro Rounded', -apple-system/);
    expect(
      layout({ typography: { ui_font: 'rounded', reading_font: 'serif' } })['--font-read'],
    ).toMatch(/^'Songti SC'/);
  });

  it('writes the extra colour variables and the scheme last', () => {
    const vars = colourVariables(resolve(null, null).colors.light, 'light');
    expect(vars.at(-1)).toEqual(['color-scheme', 'light']);
    expect(Object.fromEntries(vars)['--grid']).toBe('rgba(23, 25, 28, 0.055)');
  });
});

describe('hostile documents never reach the CSS', () => {
  const plain = resolveSafely(null, null).css;
  const payloads = [
    '#fff;} body{display:none}',
    "red;background:url('https://example.com/x')",
    "@import 'https://example.com/x.css';",
    'expression(alert(1))',
    '#000000/**/',
    'x} :root { --bg: red',
  ];
  const slots: [string, (p: string) => Record<string, unknown>][] = [
    ['a colour the engine never parses', (p) => ({ colors: { light: { mark: p } } })],
    ['a derived colour', (p) => ({ colors: { dark: { code_num: p } } })],
    ['the interface font', (p) => ({ typography: { ui_font: p } })],
    ['the text size', (p) => ({ typography: { reading_size: `15px;${p}` } })],
    ['the line height', (p) => ({ typography: { reading_line_height: p } })],
    ['the radius', (p) => ({ shape: { radius: p } })],
    ['the density', (p) => ({ density: p })],
    ['the base', (p) => ({ base: p })],
    ['the name', (p) => ({ name: p })],
    ['the id', (p) => ({ id: p })],
    ['an unknown member', (p) => ({ css: p })],
  ];
  const cases = slots.flatMap(([slot, build]) =>
    payloads.map((p): [string, string, Record<string, unknown>] => [slot, p, build(p)]),
  );

  it.each(cases)('%s: %s', (_slot, payload, over) => {
    const { css } = resolveSafely(doc(over), doc(over));
    expect(css).toBe(plain);
    expect(css.split('\n').slice(1).join('\n')).not.toMatch(/url\(|@import|expression|\/\*|\*\//);
    expect(css).not.toContain(payload);
  });
});
