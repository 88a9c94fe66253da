import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { buildUrl, request, sendPublic, setUnauthorizedHandler } from './client';
import { ApiError, NetworkError, apiErrorMessage, errorMessage } from './errors';
import { resolveMediaUrl } from './mediaUrl';
import { listFiles, createFolder } from './files';
import { register } from './auth';
import { createToken } from './me';
import { inviteStatus, type Invite } from './admin';
import { createTranslator } from '../../i18n/translate';
import { clearSession, saveSession, token } from '../session';
import { startFakeServer, type FakeReply, type FakeServer } from '../testing/fakeServer';

describe('buildUrl', () => {
  it.each([
    [
      'status, two tags in order, empty q and missing cursor left out',
      '/notes',
      { status: 'inbox', tag: ['b', 'a'], q: '', cursor: undefined, limit: 50 },
      'https://s.example/api/v1/',
      'https://s.example/api/v1/notes?status=inbox&tag=b&tag=a&limit=50',
    ],
    [
      'one slash between base and path',
      '/me',
      {},
      'https://s.example/api/v1///',
      'https://s.example/api/v1/me',
    ],
    [
      'false and 0 are sent',
      '/x',
      { a: false, b: 0, c: null },
      'https://s.example',
      'https://s.example/x?a=false&b=0',
    ],
    ['empty list adds nothing', '/x', { tag: [] }, 'https://s.example', 'https://s.example/x'],
    [
      'values are encoded',
      '/x',
      { q: 'a&b c#' },
      'https://s.example',
      'https://s.example/x?q=a%26b+c%23',
    ],
  ])('%s', (_name, path, query, base, expected) => {
    expect(buildUrl(path, query, base)).toBe(expected);
  });
});

describe('apiErrorMessage', () => {
  const t = { zh: createTranslator('zh').translate, en: createTranslator('en').translate };
  const body = (code?: string, message?: string) => ({ error: { code, message } });
  it.each([
    [
      'unknown code, English message, English UI',
      404,
      body('nope', 'Note not found'),
      'en',
      'Note not found',
    ],
    [
      'unknown code, English message, Chinese UI',
      404,
      body('nope', 'Note not found'),
      'zh',
      '内容不存在或已被删除',
    ],
    [
      'constant name in message',
      400,
      body(undefined, 'bad INVALID_ARG here'),
      'en',
      'Some of the input is invalid. Check it and try again.',
    ],
    [
      'constant name, Chinese UI',
      400,
      body(undefined, '参数 BAD_FIELD 错误'),
      'zh',
      '提交的内容有误，请检查后重试',
    ],
    [
      'Chinese only inside curly quotes, English UI',
      400,
      body(undefined, 'Space “技术” exists'),
      'en',
      'Space “技术” exists',
    ],
    [
      'Chinese inside straight quotes, English UI',
      400,
      body(undefined, 'Tag "标签" is long'),
      'en',
      'Tag "标签" is long',
    ],
    [
      'bare Chinese, English UI',
      400,
      body(undefined, '名称太长'),
      'en',
      'Some of the input is invalid. Check it and try again.',
    ],
    ['Chinese message, Chinese UI', 400, body(undefined, '名称太长'), 'zh', '名称太长'],
    [
      'known code beats the message',
      409,
      body('move_cycle', 'cannot move'),
      'en',
      "Can't move an item into itself or one of its subfolders.",
    ],
    ['503 without body', 503, null, 'zh', '服务暂时不可用，请稍后重试'],
    ['418', 418, null, 'en', 'Request failed. Please try again.'],
    [
      'HTML page from a proxy',
      502,
      '<html>bad gateway</html>',
      'en',
      'An upstream service is temporarily unavailable. Please try again later.',
    ],
    ['empty message', 429, body('x', ''), 'en', 'Too many requests. Please try again later.'],
  ] as const)('%s', (_name, status, b, lang, expected) => {
    expect(apiErrorMessage(status, b, lang, t[lang])).toBe(expected);
  });
});

describe('resolveMediaUrl', () => {
  const base = 'https://s.example/api/v1';
  it.each([
    ['files/3/download', 'https://s.example/api/v1/files/3/download'],
    ['/uploads/a.png', 'https://s.example/uploads/a.png'],
    ['DATA:image/png;base64,AA', 'DATA:image/png;base64,AA'],
    ['blob:https://s.example/123', 'blob:https://s.example/123'],
    ['HTTP://other.example/x', 'HTTP://other.example/x'],
  ])('%s', (url, expected) => {
    expect(resolveMediaUrl(url, base)).toBe(expected);
  });
});

describe('request', () => {
  let server: FakeServer;
  let answer: FakeReply;

  beforeEach(() => {
    localStorage.clear();
    saveSession('https://s.example/api/v1', 'tok', 'read');
    server = startFakeServer(() => answer);
  });
  afterEach(() => {
    server.stop();
    setUnauthorizedHandler(() => {});
    clearSession();
  });

  const json = (status: number, body?: unknown): FakeReply => ({ status, body });

  it('sends JSON with the headers and the token', async () => {
    answer = json(200, { ok: 1 });
    const result = await request('/notes', { method: 'POST', body: { a: 1 } });
    expect(result).toEqual({ data: { ok: 1 }, status: 200 });
    const headers = server.requests[0]?.headers ?? {};
    expect(headers.Authorization).toBe('Bearer tok');
    expect(headers['Content-Type']).toBe('application/json');
    expect(headers.Accept).toBe('application/json');
    // jsdom prefers en-US, so the UI under test is English.
    expect(headers['Accept-Language']).toBe('en');
    expect(server.requests[0]?.body).toBe('{"a":1}');
  });

  it('keeps raw text and empty bodies', async () => {
    answer = { text: 'plain' };
    expect((await request('/x')).data).toBe('plain');
    answer = { status: 204 };
    expect((await request('/x')).data).toBeNull();
  });

  it('a 401 on an authenticated call clears the session and calls the handler once', async () => {
    const handler = vi.fn();
    setUnauthorizedHandler(handler);
    answer = json(401, { error: { code: 'unauthorized' } });
    await expect(request('/me')).rejects.toMatchObject({ status: 401, code: 'unauthorized' });
    expect(token()).toBeNull();
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it('a 401 on a public call leaves the session alone and sends no token', async () => {
    const handler = vi.fn();
    setUnauthorizedHandler(handler);
    answer = json(401, { error: { code: 'invalid_credentials' } });
    const failure = sendPublic('POST', '/auth/login', {}, 'https://other.example/api/v1');
    await expect(failure).rejects.toBeInstanceOf(ApiError);
    expect(token()).toBe('tok');
    expect(handler).not.toHaveBeenCalled();
    expect((server.requests[0]?.headers ?? {}).Authorization).toBeUndefined();
    expect(server.requests[0]?.url).toBe('https://other.example/api/v1/auth/login');
  });

  it('a failed transport is a NetworkError with the network text', async () => {
    answer = 'network';
    const error = await request('/me').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(NetworkError);
    expect(errorMessage(error)).toBe(
      "Can't reach the server. Check your connection or the server address.",
    );
    expect(errorMessage(new Error('x'))).toBe('Something went wrong. Please try again.');
  });

  it('the code is the status text when the server gave none', async () => {
    answer = json(503);
    await expect(request('/x')).rejects.toMatchObject({
      code: '503',
      message: 'The service is temporarily unavailable. Please try again later.',
    });
  });

  it.each([
    [
      'listFiles at the top sends no parent_id',
      () => listFiles(),
      'https://s.example/api/v1/files',
      undefined,
    ],
    [
      'createFolder at the top sends parent_id null',
      () => createFolder('A', null),
      'https://s.example/api/v1/files/folders',
      '{"name":"A","parent_id":null}',
    ],
    [
      'register drops empty optional fields',
      () => register({ email: 'a@b.c', password: 'secret', invite_code: '', display_name: '' }),
      'https://s.example/api/v1/auth/register',
      '{"email":"a@b.c","password":"secret"}',
    ],
    [
      'createToken orders scopes',
      () => createToken('ci', ['write', 'read']),
      'https://s.example/api/v1/me/tokens',
      '{"name":"ci","scopes":["read","write"]}',
    ],
  ])('%s', async (_name, call, url, sent) => {
    answer = json(200, {});
    await call();
    expect(server.requests[0]?.url).toBe(url);
    expect(server.requests[0]?.body).toBe(sent);
  });
});

describe('inviteStatus', () => {
  const invite = (over: Partial<Invite>): Invite => ({
    id: '1',
    code: 'ABC',
    note: '',
    max_uses: 2,
    used_count: 0,
    used_by: [],
    expires_at: '2030-01-01T00:00:00Z',
    created_at: '2026-01-01T00:00:00Z',
    revoked_at: null,
    ...over,
  });
  const now = new Date('2027-01-01T00:00:00Z');
  it.each([
    [
      'used up beats expired',
      invite({ used_count: 2, expires_at: '2026-06-01T00:00:00Z' }),
      'used_up',
    ],
    [
      'revoked beats used up',
      invite({ used_count: 2, revoked_at: '2026-02-01T00:00:00Z' }),
      'revoked',
    ],
    ['expired', invite({ expires_at: '2026-06-01T00:00:00Z' }), 'expired'],
    ['active', invite({}), 'active'],
    ['server status wins', invite({ status: 'revoked' }), 'revoked'],
  ])('%s', (_name, value, expected) => {
    expect(inviteStatus(value, now)).toBe(expected);
  });
});
