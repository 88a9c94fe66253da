import { describe, expect, it } from 'vitest';
import { messageBeforeSentence } from './sentence';

describe('messageBeforeSentence', () => {
  it.each([
    ['zh', '服务暂时不可用。', '服务暂时不可用'],
    ['zh', '服务暂时不可用', '服务暂时不可用'],
    ['zh', 'Service unavailable.', 'Service unavailable'],
    ['zh', '真的吗？', '真的吗？'],
    ['en', 'Service unavailable.', 'Service unavailable.'],
    ['en', 'Service unavailable', 'Service unavailable.'],
    ['en', 'Really?', 'Really?'],
    ['en', '服务暂时不可用。', '服务暂时不可用。'],
    ['en', '  spaced out  ', 'spaced out.'],
  ] as const)('%s: %s', (lang, message, expected) => {
    expect(messageBeforeSentence(message, lang)).toBe(expected);
  });
});
