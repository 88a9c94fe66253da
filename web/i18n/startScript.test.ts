// The page's inline start script applies the language before the module
// loads; it must agree with the module's own rule.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { chooseLanguage, LOCALE_TAGS } from './language';

const html = readFileSync(resolve(import.meta.dirname, '../index.html'), 'utf8');
const inline = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1] ?? '');

function clearCookies() {
  for (const entry of document.cookie.split(';')) {
    const name = entry.split('=')[0]?.trim();
    if (name) document.cookie = `${name}=; Max-Age=0; Path=/`;
  }
}

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  clearCookies();
  document.documentElement.lang = 'zh-CN';
});

describe('inline start script', () => {
  it('is the only inline script of the page', () => {
    expect(inline).toHaveLength(1);
  });

  it.each<[string, string, string | null, string[]]>([
    ['nothing known', '', null, []],
    ['browser English', '', null, ['fr', 'en-GB']],
    ['browser Taiwan Chinese', '', null, ['zh-TW', 'en']],
    ['stored beats browser', '', 'zh', ['en-US']],
    ['cookie beats stored', 'kvl_lang=en', 'zh', ['zh-CN']],
    ['other cookie value ignored', 'kvl_lang=fr', 'en', ['zh-CN']],
    ['look-alike cookie name ignored', 'xkvl_lang=en', null, ['zh']],
  ])('%s', (_name, cookie, stored, languages) => {
    clearCookies();
    if (cookie) document.cookie = cookie;
    if (stored) localStorage.setItem('note.lang', stored);
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(languages);
    new Function(inline[0] ?? '')();
    const expected = chooseLanguage({
      cookie: document.cookie,
      stored,
      languages,
      language: navigator.language,
      inAppShell: false,
    });
    expect(document.documentElement.lang).toBe(LOCALE_TAGS[expected]);
  });
});
