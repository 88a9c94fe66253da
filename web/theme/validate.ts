// Validation of theme documents. Pure: never throws, reports every problem in
// the order found, and on success returns the cleaned document (members in
// the canonical order, colours in lower case). Only the cleaned document may
// reach the engine, so nothing a document holds can leave its CSS value.
import { isColour } from './colour';
import {
  BASES,
  COLOUR_MEMBERS,
  DENSITIES,
  DERIVED_MEMBERS,
  MAX_THEME_BYTES,
  RADII,
  READING_FONTS,
  SCHEMES,
  TYPOGRAPHY_MEMBERS,
  UI_FONTS,
  type ThemeDocument,
  type ThemeError,
  type ThemeResult,
} from './document';

type Obj = Record<string, unknown>;

const TOP_MEMBERS = ['schema', 'id', 'name', 'base', 'colors', 'typography', 'shape', 'density'];
const ID_PATTERN = /^[a-z0-9][a-z0-9-]{0,39}$/;
// eslint-disable-next-line no-control-regex
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;

function isObject(value: unknown): value is Obj {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** An own member that holds a value; unset (undefined) members count as absent. */
function member(obj: Obj, name: string): unknown {
  return Object.prototype.hasOwnProperty.call(obj, name) ? obj[name] : undefined;
}

function has(obj: Obj, name: string): boolean {
  return member(obj, name) !== undefined;
}

function kindOf(value: unknown): string {
  if (value === null) return 'null';
  if (value === undefined) return '未定义';
  if (Array.isArray(value)) return '数组';
  if (typeof value === 'boolean') return '布尔值';
  if (typeof value === 'number') return '数字';
  if (typeof value === 'string') return '字符串';
  return '对象';
}

class Checker {
  readonly errors: ThemeError[] = [];

  fail(path: string, message: string): void {
    this.errors.push({ path, message });
  }

  /** The object check: the value, or null after recording the failure. */
  object(path: string, value: unknown, allowed: readonly string[]): Obj | null {
    if (!isObject(value)) {
      this.fail(path, `${path || '模板'} 必须是对象（实际为${kindOf(value)}）`);
      return null;
    }
    for (const name of Object.keys(value)) {
      if (value[name] === undefined || allowed.includes(name)) continue;
      const full = path ? `${path}.${name}` : name;
      this.fail(full, `未知字段 ${full}（允许的字段：${allowed.join(', ')}）`);
    }
    return value;
  }

  choice<T extends string>(path: string, value: unknown, choices: readonly T[]): T | undefined {
    if (typeof value === 'string' && (choices as readonly string[]).includes(value))
      return value as T;
    this.fail(path, `${path} 必须是 ${choices.join(' / ')} 之一`);
    return undefined;
  }

  integer(path: string, value: unknown, min: number, max: number): number | undefined {
    if (typeof value === 'number' && Number.isInteger(value) && value >= min && value <= max)
      return value;
    this.fail(path, `${path} 必须是 ${min}–${max} 之间的整数`);
    return undefined;
  }

  number(path: string, value: unknown, min: number, max: number): number | undefined {
    if (typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max)
      return value;
    this.fail(path, `${path} 必须是 ${min}–${max} 之间的数字`);
    return undefined;
  }

  colour(path: string, value: unknown): string | undefined {
    if (isColour(value)) return value.toLowerCase();
    this.fail(path, `${path} 必须是 #rrggbb 格式的颜色`);
    return undefined;
  }

  /** A scheme map: each present member gets the colour check, in list order. */
  colours(path: string, value: unknown, members: readonly string[]): Obj | null {
    const obj = this.object(path, value, members);
    if (!obj) return null;
    const out: Obj = {};
    for (const name of members) {
      if (!has(obj, name)) continue;
      const colour = this.colour(`${path}.${name}`, obj[name]);
      if (colour !== undefined) out[name] = colour;
    }
    return out;
  }
}

function checkName(c: Checker, value: unknown): string | undefined {
  if (typeof value !== 'string') {
    c.fail('name', 'name 必须是字符串');
    return undefined;
  }
  const trimmed = value.trim();
  const length = [...trimmed].length;
  if (length === 0 || length > 40) {
    c.fail('name', 'name 必须为 1–40 个字符（不含首尾空白）');
    return undefined;
  }
  if (CONTROL.test(trimmed)) {
    c.fail('name', 'name 不能包含控制字符');
    return undefined;
  }
  return trimmed;
}

function check(value: unknown, preset: boolean): ThemeResult {
  const c = new Checker();
  const allowed = preset ? [...TOP_MEMBERS, 'tokens'] : TOP_MEMBERS;
  const doc = c.object('', value, allowed);
  if (!doc) return { ok: false, errors: c.errors };
  const out: Obj = {};

  if (!has(doc, 'schema')) c.fail('schema', '缺少字段 schema');
  else if (doc.schema !== 1) c.fail('schema', 'schema 必须为 1');
  else out.schema = 1;

  if (!has(doc, 'id')) c.fail('id', '缺少字段 id');
  else if (typeof doc.id !== 'string' || !ID_PATTERN.test(doc.id))
    c.fail('id', 'id 只能由小写字母、数字、连字符组成，以字母或数字开头，1–40 字符');
  else out.id = doc.id;

  if (!has(doc, 'name')) c.fail('name', '缺少字段 name');
  else {
    const name = checkName(c, doc.name);
    if (name !== undefined) out.name = name;
  }

  if (!has(doc, 'base')) c.fail('base', '缺少字段 base');
  else {
    const base = c.choice('base', doc.base, BASES);
    if (base) out.base = base;
  }

  if (has(doc, 'colors')) {
    const colors = c.object('colors', doc.colors, SCHEMES);
    if (colors) {
      const cleaned: Obj = {};
      for (const scheme of SCHEMES) {
        if (!has(colors, scheme)) continue;
        const map = c.colours(`colors.${scheme}`, colors[scheme], COLOUR_MEMBERS);
        if (map && Object.keys(map).length > 0) cleaned[scheme] = map;
      }
      if (Object.keys(cleaned).length > 0) out.colors = cleaned;
    }
  }

  if (has(doc, 'typography')) {
    const t = c.object('typography', doc.typography, TYPOGRAPHY_MEMBERS);
    if (t) {
      const cleaned: Obj = {};
      const set = (name: string, v: unknown) => {
        if (v !== undefined) cleaned[name] = v;
      };
      if (has(t, 'ui_font')) set('ui_font', c.choice('typography.ui_font', t.ui_font, UI_FONTS));
      if (has(t, 'reading_font'))
        set('reading_font', c.choice('typography.reading_font', t.reading_font, READING_FONTS));
      if (has(t, 'reading_size'))
        set('reading_size', c.integer('typography.reading_size', t.reading_size, 14, 20));
      if (has(t, 'reading_line_height'))
        set(
          'reading_line_height',
          c.number('typography.reading_line_height', t.reading_line_height, 1.5, 2),
        );
      if (has(t, 'reading_width'))
        set('reading_width', c.integer('typography.reading_width', t.reading_width, 560, 860));
      if (Object.keys(cleaned).length > 0) out.typography = cleaned;
    }
  }

  if (has(doc, 'shape')) {
    const shape = c.object('shape', doc.shape, ['radius']);
    if (shape && has(shape, 'radius')) {
      const radius = c.choice('shape.radius', shape.radius, RADII);
      if (radius) out.shape = { radius };
    }
  }

  if (has(doc, 'density')) {
    const density = c.choice('density', doc.density, DENSITIES);
    if (density) out.density = density;
  }

  if (preset && has(doc, 'tokens')) {
    const tokens = c.object('tokens', doc.tokens, SCHEMES);
    if (tokens) {
      const cleaned: Obj = {};
      for (const scheme of SCHEMES) {
        const given = has(tokens, scheme) ? tokens[scheme] : {};
        cleaned[scheme] = c.colours(`tokens.${scheme}`, given, DERIVED_MEMBERS) ?? {};
      }
      out.tokens = cleaned;
    }
  }

  if (c.errors.length > 0) return { ok: false, errors: c.errors };
  return { ok: true, value: out as unknown as ThemeDocument };
}

/** Checks an already parsed document value. */
export function validateTheme(value: unknown): ThemeResult {
  return check(value, false);
}

/** The built-in presets: `tokens` allowed, and every member required. */
export function validatePreset(value: unknown): ThemeResult {
  const result = check(value, true);
  if (!result.ok) return result;
  const doc = result.value;
  const errors: ThemeError[] = [];
  const missing = (path: string) => errors.push({ path, message: `预设缺少 ${path}` });
  for (const scheme of SCHEMES)
    for (const name of COLOUR_MEMBERS)
      if (!doc.colors?.[scheme]?.[name]) missing(`colors.${scheme}.${name}`);
  for (const name of TYPOGRAPHY_MEMBERS)
    if (doc.typography?.[name] === undefined) missing(`typography.${name}`);
  if (!doc.shape?.radius) missing('shape.radius');
  if (!doc.density) missing('density');
  if (doc.base !== doc.id) errors.push({ path: 'base', message: '预设的 base 必须等于自己的 id' });
  return errors.length > 0 ? { ok: false, errors } : result;
}

export function utf8ByteLength(text: string): number {
  let bytes = 0;
  for (const ch of text) {
    const cp = ch.codePointAt(0) ?? 0;
    bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  return bytes;
}

/** Size check, JSON parse, validation: the whole path for a document file. */
export function parseThemeText(text: string): ThemeResult {
  if (utf8ByteLength(text) > MAX_THEME_BYTES)
    return { ok: false, errors: [{ path: '', message: '主题模板不能超过 16 KB' }] };
  const body = text.startsWith('\uFEFF') ? text.slice(1) : text;
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch {
    return { ok: false, errors: [{ path: '', message: '请求体不是合法的 JSON' }] };
  }
  return validateTheme(value);
}

/** Two-space JSON in the validator's member order. */
export function serialiseTheme(doc: ThemeDocument): string {
  return JSON.stringify(doc, null, 2);
}

/** The cleaned form of a document, or null when it does not validate. */
export function cleanTheme(value: unknown): ThemeDocument | null {
  if (value === null || value === undefined) return null;
  const result = validateTheme(value);
  return result.ok ? result.value : null;
}
