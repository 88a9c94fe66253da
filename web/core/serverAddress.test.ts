import { describe, expect, it } from 'vitest';
import { defaultBaseUrl, normalizeServerAddress } from './serverAddress';

describe('normalizeServerAddress', () => {
  it.each([
    ['no scheme, trailing slash', 'notes.example.com/api/v1/', 'https://notes.example.com/api/v1'],
    ['surrounding space', '  http://10.0.0.2:8780/api/v1  ', 'http://10.0.0.2:8780/api/v1'],
    [
      'upper-case scheme, port, query, fragment',
      'HTTPS://Notes.Example.com:8443/api/v1?x=1#top',
      'https://notes.example.com:8443/api/v1',
    ],
    ['several trailing slashes', 'https://a.example///', 'https://a.example'],
    ['user information kept', 'https://me@a.example/api', 'https://me@a.example/api'],
    ['blank fails', '   ', null],
    ['empty fails', '', null],
    ['garbage fails', 'http://exa mple.com', null],
    ['a scheme with a space fails', 'ht tp://bad host', null],
    ['a space in the path fails', 'https://a.example/api v1', null],
    ['an empty label fails', 'https://a..example', null],
    ['a percent sign in the host fails', 'https://a%20b.example', null],
    ['an IPv6 host', 'http://[::1]:8780/api/v1', 'http://[::1]:8780/api/v1'],
    ['an underscore in a label', 'https://my_box.lan/api/v1', 'https://my_box.lan/api/v1'],
  ])('%s', (_name, typed, expected) => {
    expect(normalizeServerAddress(typed)).toBe(expected);
  });
});

describe('defaultBaseUrl in a browser', () => {
  it.each([
    ['https://h.example/app/index.html?x=1#/inbox', 'https://h.example/app/api/v1'],
    ['https://h.example/app/', 'https://h.example/app/api/v1'],
    ['http://127.0.0.1:8780/', 'http://127.0.0.1:8780/api/v1'],
  ])('%s', (page, expected) => {
    expect(defaultBaseUrl(page)).toBe(expected);
  });
});
