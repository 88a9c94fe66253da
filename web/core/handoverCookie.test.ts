import { beforeEach, describe, expect, it } from 'vitest';
import { consumeHandoverCookie, type CookieJar } from './handoverCookie';
import { cachedUser, clearSession, token } from './session';

function b64url(value: unknown): string {
  const bytes = new TextEncoder().encode(JSON.stringify(value));
  return btoa(String.fromCharCode(...bytes))
    .replace(/\+/g, '-')
    .replace(/\//g, '_')
    .replace(/=+$/, '');
}

function jar(text: string): CookieJar & { written: string[] } {
  const written: string[] = [];
  return { written, read: () => text, write: (t) => void written.push(t) };
}

const page = 'https://h.example/app/index.html#/inbox';
const deletion = 'note_sso=; Path=/app/; Max-Age=0; SameSite=Lax';

beforeEach(() => {
  localStorage.clear();
  clearSession();
});

describe('consumeHandoverCookie', () => {
  it('saves the session with the default server and deletes the cookie first', () => {
    const user = {
      id: '7',
      email: 'li@example.com',
      display_name: '李雷',
      role: 'member',
      created_at: '',
    };
    const cookies = jar(`a=1; note_sso=${b64url({ token: 't1', scopes: 'read,admin', user })}`);
    consumeHandoverCookie(cookies, page);
    expect(cookies.written).toEqual([deletion]);
    expect(token()).toBe('t1');
    expect(localStorage.getItem('note.baseUrl')).toBe('https://h.example/app/api/v1');
    expect(localStorage.getItem('note.scopes')).toBe('read,admin');
    expect(cachedUser()?.display_name).toBe('李雷');
  });

  it.each([
    ['empty token', b64url({ token: '' })],
    ['not JSON', b64url('x').slice(0, 3) + '!!'],
    ['not base64', '%%%'],
    ['no token', b64url({ scopes: 'read' })],
  ])('deletes and ignores a cookie with %s', (_name, value) => {
    localStorage.setItem('note.token', 'kept');
    const cookies = jar(`note_sso=${value}`);
    consumeHandoverCookie(cookies, page);
    expect(cookies.written).toEqual([deletion]);
    expect(token()).toBe('kept');
  });

  it('does nothing without the cookie (names must match exactly)', () => {
    const cookies = jar('xnote_sso=abc; note_ssox=1');
    consumeHandoverCookie(cookies, page);
    expect(cookies.written).toEqual([]);
  });

  it('survives a host where reading cookies throws', () => {
    expect(() =>
      consumeHandoverCookie(
        {
          read: () => {
            throw new Error('no cookies');
          },
          write: () => {},
        },
        page,
      ),
    ).not.toThrow();
  });
});
