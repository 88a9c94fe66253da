import { describe, expect, it } from 'vitest';
import { contrastRatio, mix, toHsl } from './colour';
import type { ThemeDocument } from './document';
import { PRESETS } from './presets';
import { darkCompanion, resolve, RESOLVED_ORDER } from './resolve';

const doc = (over: Partial<ThemeDocument>): ThemeDocument => ({
  schema: 1,
  id: 'layer',
  name: 'Layer',
  base: 'crisp',
  ...over,
});
const presetColours = (base: keyof typeof PRESETS, scheme: 'light' | 'dark') =>
  ({ ...PRESETS[base].tokens![scheme], ...PRESETS[base].colors![scheme] }) as Record<
    string,
    string
  >;
const ACCENT_GROUP = [
  'accent_ink',
  'on_accent',
  'selected',
  'accent_hover',
  'accent_soft',
  'focus',
] as const;

describe('resolve', () => {
  it.each(['crisp', 'paper', 'soft'] as const)(
    'a %s layer without overrides is the preset',
    (base) => {
      const resolved = resolve(null, doc({ base }));
      for (const scheme of ['light', 'dark'] as const)
        expect(resolved.colors[scheme]).toEqual(
          Object.fromEntries(RESOLVED_ORDER.map((k) => [k, presetColours(base, scheme)[k]])),
        );
      expect(resolved.typography).toEqual(PRESETS[base].typography);
    },
  );

  it('is crisp without layers', () => {
    expect(resolve(null, null)).toMatchObject({
      id: 'crisp',
      name: '清爽',
      base: 'crisp',
      radius: 'default',
    });
  });

  it('ignores a site theme of another base than the personal one', () => {
    const site = doc({
      id: 'site',
      base: 'crisp',
      colors: { light: { text: '#000000' } },
      density: 'compact',
    });
    const personal = doc({
      id: 'personal',
      name: '我的偏好',
      base: 'paper',
      typography: { reading_size: 20 },
    });
    const resolved = resolve(site, personal);
    expect(resolved).toMatchObject({
      id: 'personal',
      name: '我的偏好',
      base: 'paper',
      density: 'comfortable',
    });
    expect(resolved.colors.light.text).toBe(PRESETS.paper.colors!.light!.text);
    expect(resolved.typography.reading_size).toBe(20);
  });

  it('lays the personal layer over the site layer of the same base', () => {
    const site = doc({ id: 'site', base: 'soft', density: 'compact', shape: { radius: 'sharp' } });
    const personal = doc({ id: 'me', base: 'soft', shape: { radius: 'default' } });
    expect(resolve(site, personal)).toMatchObject({
      id: 'me',
      base: 'soft',
      density: 'compact',
      radius: 'default',
    });
  });

  it('derives a dark companion and the whole accent group from a light accent alone', () => {
    const resolved = resolve(null, doc({ colors: { light: { accent: '#4f46b8' } } }));
    const dark = resolved.colors.dark;
    const hue = toHsl('#4f46b8').h;
    expect(Math.abs(toHsl(dark.accent).h - hue)).toBeLessThan(2);
    expect(
      contrastRatio(dark.accent, dark.bg) >= 7 || Math.abs(toHsl(dark.accent).l - 0.86) < 0.01,
    ).toBe(true);
    for (const scheme of ['light', 'dark'] as const)
      for (const k of ACCENT_GROUP.filter((k) => k !== 'on_accent'))
        expect(resolved.colors[scheme][k], `${scheme} ${k}`).not.toBe(
          presetColours('crisp', scheme)[k],
        );
    for (const c of [resolved.colors.light, dark])
      expect(contrastRatio(c.on_accent, c.accent)).toBeGreaterThanOrEqual(4.5);
    expect(resolved.colors.light.accent_soft).toBe(mix('#ffffff', '#4f46b8', 0.11));
    expect(resolved.colors.light.selected).toBe(resolved.colors.light.accent_soft);
  });

  it('keeps what a layer sets in the accent group', () => {
    const resolved = resolve(
      null,
      doc({ colors: { light: { accent: '#4f46b8', on_accent: '#fefefe' } } }),
    );
    expect(resolved.colors.light.on_accent).toBe('#fefefe');
  });

  it('amber on crisp gets dark button text, since white on amber does not read', () => {
    const light = resolve(null, doc({ colors: { light: { accent: '#f2b13c' } } })).colors.light;
    expect(light.on_accent).not.toBe('#ffffff');
    expect(contrastRatio(light.on_accent, light.accent)).toBeGreaterThanOrEqual(4.5);
  });

  it('moves the surface with a new background and derives the surface levels afresh', () => {
    const light = resolve(null, doc({ colors: { light: { bg: '#fdf6e3' } } })).colors.light;
    expect(light.surface).toBe('#fdf6e3');
    expect(light.hover).toBe(mix('#fdf6e3', light.text, 0.075));
    expect(light.surface_2).toBe(mix('#fdf6e3', light.text, 0.055));
    expect(light.code_bg).toBe(mix('#fdf6e3', light.text, 0.045));
    expect(light.line_strong).toBe(mix(light.line, light.text, 0.12));
  });

  it('leaves a surface that differed from the background', () => {
    const site = doc({ colors: { light: { surface: '#fafafa' } } });
    const personal = doc({ colors: { light: { bg: '#fdf6e3' } } });
    expect(resolve(site, personal).colors.light.surface).toBe('#fafafa');
  });

  it('treats a layer that does not validate as absent', () => {
    const hostile = { ...doc({}), colors: { light: { mark: '#fff;} body{display:none}' } } };
    expect(resolve(null, hostile as ThemeDocument)).toEqual(resolve(null, null));
  });
});

describe('dark companion', () => {
  it.each(['#0b7363', '#4f46b8', '#b4442c', '#3d4450', '#000000'])(
    'of %s reads at 7:1 on the dark background or stops at 0.86',
    (accent) => {
      const bg = PRESETS.crisp.colors!.dark!.bg!;
      const companion = darkCompanion(accent, bg);
      const { l, s } = toHsl(companion);
      expect(s).toBeLessThanOrEqual(0.6 + 0.01);
      expect(contrastRatio(companion, bg) >= 7 || Math.abs(l - 0.86) < 0.01).toBe(true);
    },
  );
});
