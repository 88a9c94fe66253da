import { describe, expect, it } from 'vitest';
import { checkContrast, formatRatio } from './contrast';
import type { ThemeDocument } from './document';
import { resolve } from './resolve';

const doc = (colors: ThemeDocument['colors'], base: ThemeDocument['base'] = 'crisp') =>
  ({ schema: 1, id: 'personal', name: '我的偏好', base, colors }) as ThemeDocument;
const report = (colors: ThemeDocument['colors'], base?: ThemeDocument['base']) =>
  checkContrast(resolve(null, doc(colors, base)));
const brief = (results: { scheme: string; label: string; min: number }[]) =>
  results.map((r) => `${r.scheme} ${r.label.replace('settings.contrast.pair.', '')} ${r.min}`);

describe('contrast checks', () => {
  it.each(['crisp', 'paper', 'soft'] as const)('the %s preset blocks nothing', (base) => {
    expect(report(undefined, base).errors).toEqual([]);
  });

  it('decides on the exact ratio: 4.4999996 shows as 4.50 and still fails', () => {
    const { errors } = report({ light: { text_3: '#6c7b67' } });
    expect(brief(errors)).toEqual(['light text3Bg 4.5', 'light text3Panel 4.5']);
    expect(formatRatio(errors[0]!.ratio)).toBe('4.50');
  });

  it('passes the classic lightest grey that reads on white', () => {
    // #767676 on white is 4.54:1, just above the minimum.
    expect(report({ light: { text_3: '#767676', panel: '#ffffff' } }).errors).toEqual([]);
  });

  it('warns without blocking for an accent between 1.5 and 3 against the background', () => {
    const { errors, warnings } = report({ light: { accent: '#f2b13c' } });
    expect(errors).toEqual([]);
    expect(brief(warnings)).toEqual(['light accentBg 3']);
  });

  it('shows an accent below 1.5 only as the error, not also as the warning', () => {
    const { errors, warnings } = report({ light: { accent: '#f4f4f4' } });
    expect(brief(errors)).toContain('light accentBg 1.5');
    expect(brief(warnings)).not.toContain('light accentBg 3');
  });

  it('blocks a document whose own button text does not read on its accent', () => {
    const { errors } = report({ light: { accent: '#0b7363', on_accent: '#3cc0a5' } });
    expect(brief(errors)).toEqual(['light onAccentAccent 4.5']);
  });

  it('checks the dark scheme separately', () => {
    const { errors } = report({ dark: { text_2: '#3a3f46' } });
    expect(brief(errors)).toEqual(['dark text2Bg 4.5', 'dark text2Panel 4.5']);
  });
});
