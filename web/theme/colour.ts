// Colour arithmetic shared by the theme engine and the contrast checks. Every
// colour is the text "#rrggbb"; channels are 0..255.

export type Rgb = readonly [number, number, number];

export const COLOUR_PATTERN = /^#[0-9a-fA-F]{6}$/;
export const WHITE = '#ffffff';
export const BLACK = '#000000';

export function isColour(value: unknown): value is string {
  return typeof value === 'string' && COLOUR_PATTERN.test(value);
}

/** Throws for anything but "#rrggbb": only validated colours may reach it. */
export function parseColour(text: string): Rgb {
  if (!isColour(text)) throw new Error(`不是 #rrggbb 颜色：${String(text)}`);
  const n = Number.parseInt(text.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function channelHex(value: number): string {
  const c = Math.min(255, Math.max(0, Math.round(value)));
  return c.toString(16).padStart(2, '0');
}

export function formatColour(r: number, g: number, b: number): string {
  return `#${channelHex(r)}${channelHex(g)}${channelHex(b)}`;
}

export function mix(a: string, b: string, t: number): string {
  const x = parseColour(a);
  const y = parseColour(b);
  return formatColour(x[0] + (y[0] - x[0]) * t, x[1] + (y[1] - x[1]) * t, x[2] + (y[2] - x[2]) * t);
}

/** Shortest decimal form of a number rounded to three decimals. */
function shortDecimal(value: number): string {
  return String(Math.round(value * 1000) / 1000);
}

export function rgba(colour: string, alpha: number): string {
  const [r, g, b] = parseColour(colour);
  return `rgba(${r}, ${g}, ${b}, ${shortDecimal(alpha)})`;
}

function linear(channel: number): number {
  const c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function relativeLuminance(colour: string): number {
  const [r, g, b] = parseColour(colour);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The exact WCAG ratio (1..21); round only for display. */
export function contrastRatio(a: string, b: string): number {
  const la = relativeLuminance(a);
  const lb = relativeLuminance(b);
  const [hi, lo] = la >= lb ? [la, lb] : [lb, la];
  return (hi + 0.05) / (lo + 0.05);
}

export interface Hsl {
  h: number;
  s: number;
  l: number;
}

export function toHsl(colour: string): Hsl {
  const [r, g, b] = parseColour(colour).map((c) => c / 255) as [number, number, number];
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  const d = max - min;
  if (d === 0) return { h: 0, s: 0, l };
  const s = d / (1 - Math.abs(2 * l - 1));
  let h: number;
  if (max === r) h = ((g - b) / d) % 6;
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h *= 60;
  if (h < 0) h += 360;
  return { h, s, l };
}

export function fromHsl(h: number, s: number, l: number): string {
  const a = s * Math.min(l, 1 - l);
  const channel = (n: number) => {
    const k = (((n + h / 30) % 12) + 12) % 12;
    // Scaled to 0..255 here: the CSS formula yields 0..1.
    return 255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1)));
  };
  return formatColour(channel(0), channel(8), channel(4));
}

/** The first step from `start` towards `target` readable on every background. */
export function firstReadable(
  start: string,
  target: string,
  backgrounds: readonly string[],
  minimum: number,
): string {
  for (let i = 0; i <= 40; i++) {
    const candidate = i === 0 ? start : mix(start, target, i / 40);
    if (backgrounds.every((bg) => contrastRatio(candidate, bg) >= minimum)) return candidate;
  }
  return target;
}
