// Joining a message in front of a sentence of our own ("{error}。…" in Chinese,
// "{error} …" in English). Server messages and catalogue texts may or may not
// end in a full stop, so the join decides the punctuation instead of the
// message: the Chinese texts bring their own "。", the English ones expect the
// message to close its sentence.
import type { Language } from './language';

const CLOSING = /[.。!！?？]+$/;

export function messageBeforeSentence(message: string, lang: Language): string {
  const text = message.trim();
  if (lang === 'zh') return text.replace(/[.。]+$/, '');
  if (!text || CLOSING.test(text)) return text;
  return `${text}.`;
}
