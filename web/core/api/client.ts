// The one way the UI talks to the Server API: URL building, headers, JSON or
// form bodies, and the turning of every failure into ApiError/NetworkError.
import { currentLanguage } from '../../i18n/core';
import { baseUrl as sessionBaseUrl, clearSession, token } from '../session';
import { trimTrailingSlashes } from '../serverAddress';
import { apiErrorFrom, NetworkError } from './errors';

export type QueryValue = string | number | boolean;
export type Query = Readonly<Record<string, QueryValue | readonly QueryValue[] | null | undefined>>;

export interface RequestOptions {
  method?: string;
  query?: Query;
  body?: unknown;
  baseUrl?: string;
  authenticated?: boolean;
  keepalive?: boolean;
}

export interface Response<T> {
  data: T;
  status: number;
}

export function buildUrl(path: string, query?: Query, base?: string): string {
  const url = new URL(trimTrailingSlashes(base || sessionBaseUrl()) + path);
  for (const [name, value] of Object.entries(query ?? {})) {
    if (value === null || value === undefined || value === '') continue;
    if (Array.isArray(value)) {
      for (const item of value as readonly QueryValue[])
        url.searchParams.append(name, String(item));
    } else {
      url.searchParams.set(name, String(value));
    }
  }
  return url.href;
}

export function acceptLanguage(): string {
  return currentLanguage === 'en' ? 'en' : 'zh-CN,zh;q=0.9';
}

let unauthorizedHandler: () => void = () => {};

export function setUnauthorizedHandler(handler: () => void): void {
  unauthorizedHandler = handler;
}

/** Ends the session as a 401 would: used by requests outside `request`. */
export function forceSignOut(): void {
  clearSession();
  unauthorizedHandler();
}

function parseBody(text: string): unknown {
  if (text === '') return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

export async function request<T = unknown>(
  path: string,
  options: RequestOptions = {},
): Promise<Response<T>> {
  const authenticated = options.authenticated ?? true;
  const headers: Record<string, string> = {
    Accept: 'application/json',
    'Accept-Language': acceptLanguage(),
  };
  const bearer = authenticated ? token() : null;
  if (bearer) headers.Authorization = `Bearer ${bearer}`;

  let body: BodyInit | undefined;
  if (options.body instanceof FormData) {
    body = options.body;
  } else if (options.body !== undefined) {
    body = JSON.stringify(options.body);
    headers['Content-Type'] = 'application/json';
  }

  let response: globalThis.Response;
  let text: string;
  try {
    response = await fetch(buildUrl(path, options.query, options.baseUrl), {
      method: options.method ?? 'GET',
      headers,
      body,
      keepalive: options.keepalive ?? false,
    });
    text = await response.text();
  } catch {
    throw new NetworkError();
  }
  const data = parseBody(text);
  if (response.status < 200 || response.status > 299) {
    if (response.status === 401 && authenticated) forceSignOut();
    throw apiErrorFrom(response.status, data);
  }
  return { data: data as T, status: response.status };
}

export async function getJson<T>(path: string, query?: Query): Promise<T> {
  return (await request<T>(path, { query })).data;
}

export async function sendJson<T>(
  method: string,
  path: string,
  body?: unknown,
  options: Pick<RequestOptions, 'keepalive' | 'query'> = {},
): Promise<T> {
  return (await request<T>(path, { method, body, ...options })).data;
}

export async function sendPublic<T>(
  method: string,
  path: string,
  body?: unknown,
  base?: string,
): Promise<T> {
  return (await request<T>(path, { method, body, baseUrl: base, authenticated: false })).data;
}

/** Percent-encodes an identifier for use inside a path. */
export const seg = (id: string | number) => encodeURIComponent(String(id));
