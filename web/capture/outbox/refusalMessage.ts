// The text of a stored refusal, built again each time it is shown so that it
// follows the language of the page rather than the one it was stored in.
import { apiErrorMessage } from '../../core/api/errors';
import { currentLanguage, translate } from '../../i18n/core';
import type { Language } from '../../i18n/language';
import type { Translator } from '../../i18n/translate';
import type { OutboxRecord } from './outboxRecord';

export function refusalMessage(
  record: OutboxRecord,
  lang: Language = currentLanguage,
  t: Translator['translate'] = translate,
): string {
  if (record.error_status === undefined) return record.error ?? '';
  const status = record.error_status;
  // A code equal to the status text means the server sent none.
  const code = record.error_code && record.error_code !== String(status) ? record.error_code : '';
  const body = { error: { code, message: record.error ?? '' } };
  return apiErrorMessage(status, body, lang, t);
}
