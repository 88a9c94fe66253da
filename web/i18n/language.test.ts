import { describe, expect, it } from 'vitest';
import {
  chooseLanguage,
  languageCookieText,
  readLanguageCookie,
  type LanguageSources,
} from './language';

const base: LanguageSources = {
  cookie: '',
  stored: null,
  languages: [],
  language: '',
  inAppShell: false,
};

describe('chooseLanguage', () => {
  it.each<[string, Partial<LanguageSources>, 'zh' | 'en']>([
    ['nothing known', {}, 'zh'],
    ['French then British English', { languages: ['fr-FR', 'en-GB'] }, 'en'],
    ['French, English, Chinese: first match wins', { languages: ['fr', 'en', 'zh-CN'] }, 'en'],
    ['Chinese (Taiwan)', { languages: ['zh-TW'] }, 'zh'],
    ['German only', { languages: ['de-DE'] }, 'zh'],
    ['upper-case tag', { languages: ['EN-US'] }, 'en'],
    ['"english" is no match', { languages: ['english'] }, 'zh'],
    ['empty list uses the single language', { languages: [], language: 'en-US' }, 'en'],
    ['stored beats the browser', { stored: 'zh', languages: ['en'] }, 'zh'],
    ['browser cookie beats stored', { cookie: 'a=1; kvl_lang=en', stored: 'zh' }, 'en'],
    [
      'app shell ignores the cookie',
      { cookie: 'kvl_lang=en', stored: 'zh', inAppShell: true },
      'zh',
    ],
    ['cookie with another value is ignored', { cookie: 'kvl_lang=fr', stored: 'en' }, 'en'],
    ['stored value other than zh/en is ignored', { stored: 'EN', languages: ['zh'] }, 'zh'],
    ['encoded cookie value', { cookie: 'kvl_lang=%65n' }, 'en'],
  ])('%s', (_name, sources, expected) => {
    expect(chooseLanguage({ ...base, ...sources })).toBe(expected);
  });

  it('reads the cookie by trimmed name only', () => {
    expect(readLanguageCookie(' x=1 ;  kvl_lang = zh ')).toBe('zh');
    expect(readLanguageCookie('xkvl_lang=en')).toBeNull();
    expect(readLanguageCookie('kvl_lang=%E0%A4%A')).toBeNull();
  });
});

describe('languageCookieText', () => {
  it.each([
    [
      'plain http host',
      { hostname: '127.0.0.1', protocol: 'http:' },
      'kvl_lang=en; Path=/; Max-Age=31536000; SameSite=Lax',
    ],
    [
      'subdomain over https',
      { hostname: 'app.pennory.app', protocol: 'https:' },
      'kvl_lang=en; Domain=.pennory.app; Path=/; Max-Age=31536000; SameSite=Lax; Secure',
    ],
    [
      'the parent itself',
      { hostname: 'pennory.app', protocol: 'https:' },
      'kvl_lang=en; Domain=.pennory.app; Path=/; Max-Age=31536000; SameSite=Lax; Secure',
    ],
    [
      'a look-alike host is not a subdomain',
      { hostname: 'evilpennory.app', protocol: 'https:' },
      'kvl_lang=en; Path=/; Max-Age=31536000; SameSite=Lax; Secure',
    ],
  ])('%s', (_name, page, expected) => {
    expect(languageCookieText('en', page, 'pennory.app')).toBe(expected);
  });
});
