import { describe, expect, it } from 'vitest';
import { createElement } from 'react';
import { createTranslator } from './translate';
import type { CatalogueKey } from './catalogue';

const table = {
  'x.images': { zh: '{count} 张图片', en: '{count} images', enOne: '{count} image' },
  'x.n': { zh: '{n} 项', en: '{n} items', enOne: 'one item' },
  'x.zhOnly': { zh: '只有中文', en: '' },
  'x.pair': { zh: '{a} 和 {b}', en: '{a} and {b}' },
  'x.link': { zh: '还没有账号？{link}', en: "Don't have an account? {link}" },
};
const k = (key: string) => key as CatalogueKey;

describe('translate', () => {
  const en = createTranslator('en', table);
  const zh = createTranslator('zh', table);

  it.each([
    ['en singular via count', en, 'x.images', { count: 1 }, '1 image'],
    ['en plural', en, 'x.images', { count: 2 }, '2 images'],
    ['en zero is plural', en, 'x.images', { count: 0 }, '0 images'],
    ['zh never singular', zh, 'x.images', { count: 1 }, '1 张图片'],
    ['count as text does not select', en, 'x.images', { count: '1' }, '1 images'],
    ['other placeholder needs count for singular', en, 'x.n', { n: 1 }, '1 items'],
    ['other placeholder with count', en, 'x.n', { n: 1, count: 1 }, 'one item'],
    ['missing param stays literal', en, 'x.pair', { a: 'A' }, 'A and {b}'],
    ['no params leaves braces', en, 'x.pair', undefined, '{a} and {b}'],
    ['fallback to Chinese', en, 'x.zhOnly', undefined, '只有中文'],
    ['unknown key is the key', en, 'x.unknown', undefined, 'x.unknown'],
  ] as const)('%s', (_name, t, key, params, expected) => {
    expect(t.translate(k(key), params)).toBe(expected);
  });

  it('translateRich splits at placeholders and keeps unknown names literal', () => {
    const link = createElement('a', { href: '#/register' }, 'Sign up');
    const pieces = en.translateRich(k('x.link'), { link });
    expect(pieces[0]).toBe("Don't have an account? ");
    expect(pieces).toHaveLength(2);
    const missing = en.translateRich(k('x.pair'), { a: 'A' });
    expect(missing.slice(1)).toEqual([' and ', '{b}']);
  });
});
