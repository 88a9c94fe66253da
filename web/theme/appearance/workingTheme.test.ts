import { describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../core/api/errors';
import type { ThemeDocument } from '../document';
import { resolve } from '../resolve';
import { validateTheme } from '../validate';
import {
  buildSiteDocument,
  defaultDocument,
  isDirty,
  personalDocument,
  previewTheme,
  themeRequestError,
  validationText,
  widthHintCount,
  withAccent,
} from './workingTheme';

const t = (key: string, params?: Record<string, unknown>) =>
  params ? `${key} ${JSON.stringify(params)}` : key;
const site: ThemeDocument = {
  schema: 1,
  id: 'team',
  name: 'Team',
  base: 'soft',
  colors: {
    light: { accent: '#2f5d8a', on_accent: '#ffffff', selected: '#e1e8f0' },
    dark: { accent: '#8fb4da', accent_ink: '#a9c6e4', on_accent: '#10202f', bg: '#101114' },
  },
  typography: { reading_size: 17 },
  density: 'compact',
};

describe('dirty', () => {
  it.each<[string, ThemeDocument, ThemeDocument | null, ThemeDocument | null, boolean]>([
    ['the site base default without a save', defaultDocument('soft'), null, site, false],
    ['crisp default without site or save', defaultDocument('crisp'), null, null, false],
    ['another base without a save, even unedited', defaultDocument('paper'), null, site, true],
    [
      'equal to the save',
      withAccent(defaultDocument('paper'), '#b4442c'),
      withAccent(defaultDocument('paper'), '#B4442C'),
      null,
      false,
    ],
    [
      'equal to the save in another member order',
      { base: 'paper', name: '我的偏好', id: 'personal', schema: 1, density: 'compact' },
      { ...defaultDocument('paper'), density: 'compact' },
      null,
      false,
    ],
    [
      'edited after the save',
      withAccent(defaultDocument('paper'), '#b4442c'),
      defaultDocument('paper'),
      null,
      true,
    ],
  ])('%s', (_name, working, saved, siteTheme, dirty) => {
    expect(isDirty(working, saved, siteTheme)).toBe(dirty);
  });
});

describe('site document', () => {
  // What is stored must resolve to what the preview showed and the checks saw.
  it.each<[string, ThemeDocument]>([
    [
      'a light accent only (the dark accent is derived)',
      withAccent(defaultDocument('soft'), '#b4442c'),
    ],
    [
      'a light and a dark accent',
      {
        ...defaultDocument('soft'),
        colors: { light: { accent: '#b4442c' }, dark: { accent: '#ff9f8a' } },
      },
    ],
    ['no colours at all', { ...defaultDocument('soft'), density: 'comfortable' }],
    ['a dark background only', { ...defaultDocument('soft'), colors: { dark: { bg: '#000000' } } }],
  ])('%s resolves as previewed', (_name, working) => {
    expectSavedAsPreviewed(working, site);
  });

  it('keeps the dark shade a site derived from its light accent under a new dark background', () => {
    const lightOnly: ThemeDocument = { ...site, colors: { light: { accent: '#2f5d8a' } } };
    expectSavedAsPreviewed(
      { ...defaultDocument('soft'), colors: { dark: { bg: '#404040' } } },
      lightOnly,
    );
  });

  function expectSavedAsPreviewed(working: ThemeDocument, siteTheme: ThemeDocument) {
    const result = validateTheme(buildSiteDocument(working, siteTheme, ' Team ', ' team '));
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(resolve(null, result.value).colors).toEqual(previewTheme(siteTheme, working).colors);
    expect(result.value).toMatchObject({ id: 'team', name: 'Team', base: 'soft' });
  }

  it('takes the site typography, shape and density under the working ones', () => {
    const working = { ...defaultDocument('soft'), typography: { reading_width: 700 } };
    expect(buildSiteDocument(working, site, 'T', 't')).toMatchObject({
      typography: { reading_size: 17, reading_width: 700 },
      density: 'compact',
    });
  });

  it('leaves out a site theme of another base', () => {
    const doc = buildSiteDocument(defaultDocument('paper'), site, 'T', 't');
    expect(doc).toEqual({ schema: 1, id: 't', name: 'T', base: 'paper' });
  });

  it('refuses an empty name with the validator message', () => {
    const result = validateTheme(buildSiteDocument(defaultDocument('crisp'), null, '  ', 'x'));
    expect(result.ok ? [] : result.errors.map((e) => e.path)).toEqual(['name']);
  });
});

describe('texts', () => {
  const errors = [
    { path: 'name', message: 'name 必须为 1–40 个字符（不含首尾空白）' },
    { path: 'colors.light.accent', message: 'colors.light.accent 必须是 #rrggbb 格式的颜色' },
    { path: 'name', message: 'name 不能包含控制字符' },
  ];

  it.each<[string, 'zh' | 'en', typeof errors, string]>([
    [
      'Chinese joins the messages',
      'zh',
      errors,
      `${errors[0]!.message}；${errors[1]!.message}；${errors[2]!.message}`,
    ],
    [
      'English lists the distinct paths',
      'en',
      errors,
      'settings.theme.invalidFields {"fields":"name, colors.light.accent"}',
    ],
    [
      'English without a path',
      'en',
      [{ path: '', message: '请求体不是合法的 JSON' }],
      'settings.theme.invalid',
    ],
  ])('%s', (_name, lang, list, text) => {
    expect(validationText(list, lang, t as never)).toBe(text);
  });

  it.each<[unknown, string]>([
    [new ApiError(413, '', 'x', null), 'settings.theme.tooLarge'],
    [new ApiError(403, 'forbidden', 'x', null), 'settings.theme.notAdmin'],
    [new ApiError(404, '', 'x', null), 'settings.theme.unsupported'],
    [new ApiError(500, '', 'Server broke', null), 'Server broke'],
    [new NetworkError('offline'), 'offline'],
  ])('request error %#', (error, text) => {
    expect(themeRequestError(error, t as never)).toBe(text);
  });

  it.each<[number, number, 'zh' | 'en', number]>([
    [680, 15, 'zh', 45],
    [680, 15, 'en', 91],
    [860, 14, 'zh', 61],
    [560, 20, 'en', 56],
  ])('width %d at %d px is about %s:%d characters', (width, size, lang, count) => {
    expect(widthHintCount(width, size, lang)).toBe(count);
  });
});

describe('edits', () => {
  it('a swatch sets the light accent and lets the dark one be derived', () => {
    const working = {
      ...defaultDocument('crisp'),
      colors: { light: { accent: '#000000' }, dark: { accent: '#ffffff', bg: '#000000' } },
    };
    expect(withAccent(working, '#B8336A').colors).toEqual({
      light: { accent: '#b8336a' },
      dark: { bg: '#000000' },
    });
    expect(
      withAccent(withAccent(defaultDocument('crisp'), '#b8336a'), null).colors,
    ).toBeUndefined();
  });

  it('the saved personal document is always "personal" / 我的偏好', () => {
    const imported = { ...defaultDocument('paper'), id: 'shared-look', name: 'Shared look' };
    expect(personalDocument(imported)).toMatchObject({
      id: 'personal',
      name: '我的偏好',
      base: 'paper',
    });
  });
});
