// The stylesheet's defaults must be what the engine writes for the plain
// "crisp" preset; otherwise a first start without cache shows another look.
import { readFileSync } from 'node:fs';
import { resolve as resolvePath } from 'node:path';
import { describe, expect, it } from 'vitest';
import { cssText } from './css';
import { resolve } from './resolve';

const tokens = readFileSync(resolvePath(import.meta.dirname, '../core/styles/tokens.css'), 'utf8');

/** Declarations of the first rule with this exact selector, whitespace and leading zeros normalised. */
function declarations(css: string, selector: string): [string, string][] {
  const start = css.indexOf(`${selector} {`);
  if (start < 0) throw new Error(`no rule ${selector}`);
  const open = css.indexOf('{', start);
  const body = css.slice(open + 1, css.indexOf('}', open));
  return body
    .split(';')
    .map((d) => d.replace(/\s+/g, ' ').trim())
    .filter(Boolean)
    .map((d) => {
      const colon = d.indexOf(':');
      return [
        d.slice(0, colon).trim(),
        d
          .slice(colon + 1)
          .trim()
          .replace(/(^|[\s(,])0\./g, '$1.'),
      ];
    });
}

describe('stylesheet defaults', () => {
  const generated = cssText(resolve(null, null));
  it.each([':root', ":root:not([data-theme='light'])", ":root[data-theme='dark']"])(
    '%s matches the engine',
    (selector) => {
      expect(declarations(tokens, selector)).toEqual(declarations(generated, selector));
    },
  );
});
