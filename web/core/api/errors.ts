// The two failure kinds of Server API calls and the choice of their message.
import { catalogue, type CatalogueKey } from '../../i18n/catalogue';
import { currentLanguage, translate } from '../../i18n/core';
import type { Language } from '../../i18n/language';
import type { Translator } from '../../i18n/translate';

export class ApiError extends Error {
  readonly status: number;
  readonly code: string;
  readonly body: unknown;

  constructor(status: number, code: string, message: string, body: unknown) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
    this.code = code;
    this.body = body;
  }
}

export class NetworkError extends Error {
  constructor(message: string = translate('error.network')) {
    super(message);
    this.name = 'NetworkError';
  }
}

const STATUS_TEXTS = new Set([400, 401, 403, 404, 409, 413, 429, 501, 502]);
const HAN = /[\u3400-\u9FFF]/;
// Constant names such as INVALID_ARGUMENT betray a message meant for developers.
const CONSTANT_NAME = /[A-Z_]{6,}/;

/** Whether a server message can be shown as it is to a reader of `lang`. */
export function messageFits(message: string, lang: Language): boolean {
  if (!message || CONSTANT_NAME.test(message)) return false;
  if (lang === 'zh') return HAN.test(message);
  const unquoted = message.replace(/"[^"]*"/g, '').replace(/“[^”]*”/g, '');
  return !HAN.test(unquoted);
}

function errorMember(body: unknown): { code?: unknown; message?: unknown } | null {
  if (!body || typeof body !== 'object') return null;
  const error = (body as { error?: unknown }).error;
  return error && typeof error === 'object'
    ? (error as { code?: unknown; message?: unknown })
    : null;
}

export function apiErrorMessage(
  status: number,
  body: unknown,
  lang: Language,
  t: Translator['translate'],
): string {
  const error = errorMember(body);
  const code = typeof error?.code === 'string' ? error.code : '';
  if (code) {
    const key = `error.code.${code}`;
    if (Object.prototype.hasOwnProperty.call(catalogue, key)) return t(key as CatalogueKey);
  }
  const message = typeof error?.message === 'string' ? error.message : '';
  if (messageFits(message, lang)) return message;
  if (STATUS_TEXTS.has(status)) return t(`error.status.${status}` as CatalogueKey);
  return status >= 500 ? t('error.unavailable') : t('error.requestFailed');
}

export function apiErrorFrom(status: number, body: unknown): ApiError {
  const error = errorMember(body);
  const code = typeof error?.code === 'string' && error.code ? error.code : String(status);
  return new ApiError(
    status,
    code,
    apiErrorMessage(status, body, currentLanguage, translate),
    body,
  );
}

export function errorMessage(error: unknown): string {
  if (error instanceof ApiError || error instanceof NetworkError) return error.message;
  return translate('error.generic');
}
