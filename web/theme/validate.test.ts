import { describe, expect, it } from 'vitest';
import crisp from './presets/crisp.json';
import { checkPreset } from './presets';
import {
  parseThemeText,
  serialiseTheme,
  utf8ByteLength,
  validatePreset,
  validateTheme,
} from './validate';

const ok = { schema: 1, id: 'my-theme', name: 'Mine', base: 'paper' };
const errorsOf = (value: unknown) => {
  const result = validateTheme(value);
  return result.ok ? [] : result.errors;
};

describe('validate theme: each message from a minimal failing document', () => {
  it.each<[string, unknown, string, string]>([
    ['not an object (array)', [], '', '模板 必须是对象（实际为数组）'],
    ['not an object (null)', null, '', '模板 必须是对象（实际为null）'],
    ['not an object (string)', 'x', '', '模板 必须是对象（实际为字符串）'],
    [
      'unknown top-level member',
      { ...ok, extra: 1 },
      'extra',
      '未知字段 extra（允许的字段：schema, id, name, base, colors, typography, shape, density）',
    ],
    [
      'tokens outside a preset',
      { ...ok, tokens: {} },
      'tokens',
      '未知字段 tokens（允许的字段：schema, id, name, base, colors, typography, shape, density）',
    ],
    ['schema missing', { id: 'a', name: 'A', base: 'crisp' }, 'schema', '缺少字段 schema'],
    ['schema wrong', { ...ok, schema: 2 }, 'schema', 'schema 必须为 1'],
    ['schema as text', { ...ok, schema: '1' }, 'schema', 'schema 必须为 1'],
    ['id missing', { schema: 1, name: 'A', base: 'crisp' }, 'id', '缺少字段 id'],
    ...['a'.repeat(41), '-mine', 'Mine', '', 'my_theme'].map(
      (id): [string, unknown, string, string] => [
        `id ${JSON.stringify(id)}`,
        { ...ok, id },
        'id',
        'id 只能由小写字母、数字、连字符组成，以字母或数字开头，1–40 字符',
      ],
    ),
    ['name missing', { schema: 1, id: 'a', base: 'crisp' }, 'name', '缺少字段 name'],
    ['name not text', { ...ok, name: 5 }, 'name', 'name 必须是字符串'],
    ['name blank', { ...ok, name: '   ' }, 'name', 'name 必须为 1–40 个字符（不含首尾空白）'],
    [
      'name of 41 code points',
      { ...ok, name: '字'.repeat(41) },
      'name',
      'name 必须为 1–40 个字符（不含首尾空白）',
    ],
    ['name with a control character', { ...ok, name: 'a\u0085b' }, 'name', 'name 不能包含控制字符'],
    ['base missing', { schema: 1, id: 'a', name: 'A' }, 'base', '缺少字段 base'],
    ['base unknown', { ...ok, base: 'sepia' }, 'base', 'base 必须是 crisp / paper / soft 之一'],
    ['colors null', { ...ok, colors: null }, 'colors', 'colors 必须是对象（实际为null）'],
    [
      'unknown scheme',
      { ...ok, colors: { sepia: {} } },
      'colors.sepia',
      '未知字段 colors.sepia（允许的字段：light, dark）',
    ],
    [
      'scheme not an object',
      { ...ok, colors: { dark: true } },
      'colors.dark',
      'colors.dark 必须是对象（实际为布尔值）',
    ],
    [
      'unknown colour member',
      { ...ok, colors: { light: { hover: '#000000' } } },
      'colors.light.hover',
      '未知字段 colors.light.hover（允许的字段：accent, accent_ink, on_accent, bg, panel, surface, line, text, text_2, text_3, selected, mark）',
    ],
    ...['#abc', 'red', '#abcdefa', 'rgb(0,0,0)', '#GGGGGG'].map(
      (accent): [string, unknown, string, string] => [
        `colour ${accent}`,
        { ...ok, colors: { light: { accent } } },
        'colors.light.accent',
        'colors.light.accent 必须是 #rrggbb 格式的颜色',
      ],
    ),
    [
      'typography a number',
      { ...ok, typography: 3 },
      'typography',
      'typography 必须是对象（实际为数字）',
    ],
    [
      'ui font',
      { ...ok, typography: { ui_font: 'comic' } },
      'typography.ui_font',
      'typography.ui_font 必须是 system-sans / system-serif / rounded 之一',
    ],
    [
      'reading font',
      { ...ok, typography: { reading_font: 'mono' } },
      'typography.reading_font',
      'typography.reading_font 必须是 sans / serif 之一',
    ],
    [
      'size with a fraction',
      { ...ok, typography: { reading_size: 15.5 } },
      'typography.reading_size',
      'typography.reading_size 必须是 14–20 之间的整数',
    ],
    [
      'size too big',
      { ...ok, typography: { reading_size: 21 } },
      'typography.reading_size',
      'typography.reading_size 必须是 14–20 之间的整数',
    ],
    [
      'line height as text',
      { ...ok, typography: { reading_line_height: '1.8' } },
      'typography.reading_line_height',
      'typography.reading_line_height 必须是 1.5–2 之间的数字',
    ],
    [
      'line height too small',
      { ...ok, typography: { reading_line_height: 1.49 } },
      'typography.reading_line_height',
      'typography.reading_line_height 必须是 1.5–2 之间的数字',
    ],
    [
      'width',
      { ...ok, typography: { reading_width: 900 } },
      'typography.reading_width',
      'typography.reading_width 必须是 560–860 之间的整数',
    ],
    [
      'radius',
      { ...ok, shape: { radius: 'pill' } },
      'shape.radius',
      'shape.radius 必须是 sharp / default / round 之一',
    ],
    [
      'shape member',
      { ...ok, shape: { corner: 1 } },
      'shape.corner',
      '未知字段 shape.corner（允许的字段：radius）',
    ],
    ['density', { ...ok, density: 'cosy' }, 'density', 'density 必须是 compact / comfortable 之一'],
  ])('%s', (_name, value, path, message) => {
    expect(errorsOf(value)).toEqual([{ path, message }]);
  });

  it('reports several problems in the order found', () => {
    const errors = errorsOf({
      schema: 2,
      name: 'A',
      base: 'crisp',
      colors: { light: { bg: 'white' } },
    });
    expect(errors.map((e) => e.path)).toEqual(['schema', 'id', 'colors.light.bg']);
  });

  it('reports unknown members first, in the object order, and checks below a failed object nothing', () => {
    const errors = errorsOf({ b: 1, ...ok, a: 2, colors: { light: 'x' } });
    expect(errors.map((e) => e.path)).toEqual(['b', 'a', 'colors.light']);
  });
});

describe('validate theme: cleaned document', () => {
  it.each<[string, unknown, unknown]>([
    ['trims the name', { ...ok, name: '  Mine  ' }, ok],
    ['40 Chinese characters', { ...ok, name: '字'.repeat(40) }, { ...ok, name: '字'.repeat(40) }],
    [
      'lower-cases colours and drops empty schemes',
      { ...ok, colors: { light: { accent: '#ABCDEF' }, dark: {} } },
      { ...ok, colors: { light: { accent: '#abcdef' } } },
    ],
    ['drops an empty shape', { ...ok, shape: {} }, ok],
    [
      'drops unset members at every depth',
      { ...ok, density: undefined, colors: { light: { accent: undefined } }, x: undefined },
      ok,
    ],
    [
      'accepts line height 2',
      { ...ok, typography: { reading_line_height: 2 } },
      { ...ok, typography: { reading_line_height: 2 } },
    ],
    [
      'writes members in the canonical order',
      {
        density: 'compact',
        shape: { radius: 'round' },
        base: 'soft',
        name: 'N',
        id: 'n',
        schema: 1,
        typography: { reading_width: 600, ui_font: 'rounded' },
      },
      {
        schema: 1,
        id: 'n',
        name: 'N',
        base: 'soft',
        typography: { ui_font: 'rounded', reading_width: 600 },
        shape: { radius: 'round' },
        density: 'compact',
      },
    ],
  ])('%s', (_name, value, cleaned) => {
    const result = validateTheme(value);
    expect(result.ok && serialiseTheme(result.value)).toBe(JSON.stringify(cleaned, null, 2));
  });
});

describe('parse theme text', () => {
  it.each<[string, string, string | null]>([
    ['valid', JSON.stringify(ok), null],
    ['with a byte-order mark', `\uFEFF${JSON.stringify(ok)}`, null],
    ['not JSON', '{"schema":1,', '请求体不是合法的 JSON'],
    [
      '16385 bytes',
      JSON.stringify({ ...ok, pad: 'x'.repeat(16385 - JSON.stringify({ ...ok, pad: '' }).length) }),
      '主题模板不能超过 16 KB',
    ],
    [
      'over 16 KB in multi-byte text, checked before parsing',
      `{${'字'.repeat(5462)}`,
      '主题模板不能超过 16 KB',
    ],
  ])('%s', (_name, text, message) => {
    const result = parseThemeText(text);
    if (message === null) expect(result.ok).toBe(true);
    else expect(result).toEqual({ ok: false, errors: [{ path: '', message }] });
  });

  it('counts UTF-8 bytes, not UTF-16 units', () => {
    expect(utf8ByteLength('a字😀')).toBe(1 + 3 + 4);
  });
});

describe('validate preset', () => {
  it('accepts the built-in presets', () => {
    expect(validatePreset(crisp).ok).toBe(true);
  });

  it.each<[string, (p: typeof crisp) => unknown, string[]]>([
    [
      'missing colour',
      (p) => ({ ...p, colors: { ...p.colors, dark: { ...p.colors.dark, mark: undefined } } }),
      ['预设缺少 colors.dark.mark'],
    ],
    [
      'missing typography',
      (p) => ({ ...p, typography: { ...p.typography, reading_width: undefined } }),
      ['预设缺少 typography.reading_width'],
    ],
    [
      'missing radius and density',
      (p) => ({ ...p, shape: undefined, density: undefined }),
      ['预设缺少 shape.radius', '预设缺少 density'],
    ],
    ['base differs from id', (p) => ({ ...p, base: 'paper' }), ['预设的 base 必须等于自己的 id']],
    [
      'bad token',
      (p) => ({ ...p, tokens: { ...p.tokens, light: { ...p.tokens.light, hover: 'grey' } } }),
      ['tokens.light.hover 必须是 #rrggbb 格式的颜色'],
    ],
  ])('%s', (_name, change, messages) => {
    const result = validatePreset(change(crisp));
    expect(result.ok ? [] : result.errors.map((e) => e.message)).toEqual(messages);
  });

  it('stops the start for a broken preset or a misnamed file', () => {
    expect(() => checkPreset('crisp', { ...crisp, density: 'cosy' })).toThrow(
      '预设 crisp 格式错误：density 必须是 compact / comfortable 之一',
    );
    expect(() => checkPreset('paper', crisp)).toThrow('预设文件 paper.json 的 id 应为 paper');
  });
});
