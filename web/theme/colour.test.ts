import { describe, expect, it } from 'vitest';
import {
  contrastRatio,
  firstReadable,
  formatColour,
  fromHsl,
  mix,
  parseColour,
  rgba,
  toHsl,
} from './colour';

describe('contrast ratio (WCAG 2)', () => {
  it.each<[string, string, number]>([
    ['#000000', '#ffffff', 21],
    ['#ffffff', '#000000', 21],
    ['#0b7363', '#0b7363', 1],
    // The well-known edges of 4.5:1 on white.
    ['#767676', '#ffffff', 4.54],
    ['#777777', '#ffffff', 4.48],
    ['#595959', '#ffffff', 7.0],
    ['#0000ff', '#ffffff', 8.59],
  ])('%s on %s', (a, b, ratio) => {
    expect(contrastRatio(a, b)).toBeCloseTo(ratio, 2);
  });

  it('linearises at the 0.04045 threshold', () => {
    // Channel 10/255 = 0.0392 lies below the threshold and is divided by 12.92.
    expect(contrastRatio('#0a0a0a', '#000000')).toBeCloseTo((10 / 255 / 12.92 + 0.05) / 0.05, 10);
  });
});

describe('HSL conversions', () => {
  it.each<[number, number, number, string]>([
    [0, 1, 0.5, '#ff0000'],
    [120, 1, 0.25, '#008000'],
    [240, 1, 0.5, '#0000ff'],
    [0, 0, 0.5, '#808080'],
    [60, 1, 0.5, '#ffff00'],
    [330, 0.5, 0.86, '#edc9db'],
  ])('from HSL(%d, %d, %d) gives %s, on the 0..255 scale', (h, s, l, colour) => {
    expect(fromHsl(h, s, l)).toBe(colour);
  });

  it.each(['#0b7363', '#2f5d8a', '#f2b13c', '#b8336a', '#3d4450', '#ffffff', '#000000'])(
    '%s survives to HSL and back',
    (colour) => {
      const { h, s, l } = toHsl(colour);
      expect(fromHsl(h, s, l)).toBe(colour);
    },
  );

  it('gives a grey hue 0 and saturation 0', () => {
    expect(toHsl('#808080')).toEqual({ h: 0, s: 0, l: 128 / 255 });
  });
});

describe('mixing and formatting', () => {
  it.each<[string, string, number, string]>([
    ['#000000', '#ffffff', 0, '#000000'],
    ['#000000', '#ffffff', 1, '#ffffff'],
    ['#000000', '#ffffff', 0.5, '#808080'],
    ['#ffffff', '#17191c', 0.075, '#eeeeee'],
  ])('mix(%s, %s, %d) = %s', (a, b, t, out) => {
    expect(mix(a, b, t)).toBe(out);
  });

  it('rounds and clamps channels', () => {
    expect(formatColour(300, -5, 127.5)).toBe('#ff0080');
  });

  it.each<[number, string]>([
    [0.12, 'rgba(23, 25, 28, 0.12)'],
    [0.1234, 'rgba(23, 25, 28, 0.123)'],
    [1, 'rgba(23, 25, 28, 1)'],
  ])('rgba with alpha %d', (alpha, text) => {
    expect(rgba('#17191c', alpha)).toBe(text);
  });

  it.each(['red', '#abc', '#abcdef;', ''])('refuses %j', (text) => {
    expect(() => parseColour(text)).toThrow(`不是 #rrggbb 颜色：${text}`);
  });
});

describe('first readable', () => {
  it('keeps a start colour that already reads', () => {
    expect(firstReadable('#085a4d', '#000000', ['#ffffff'], 4.5)).toBe('#085a4d');
  });

  it('answers the first step that reads on every background', () => {
    const backgrounds = ['#ffffff', '#f7f8f9'];
    const reads = (c: string) => backgrounds.every((b) => contrastRatio(c, b) >= 4.5);
    const found = firstReadable('#f2b13c', '#000000', backgrounds, 4.5);
    const steps = Array.from({ length: 41 }, (_, i) => mix('#f2b13c', '#000000', i / 40));
    const i = steps.indexOf(found);
    expect(i).toBeGreaterThan(0);
    expect(reads(found)).toBe(true);
    expect(reads(steps[i - 1]!)).toBe(false);
  });

  it('falls back to the target when no step reads', () => {
    expect(firstReadable('#777777', '#888888', ['#808080'], 4.5)).toBe('#888888');
  });
});
