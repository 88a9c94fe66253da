import { describe, expect, it } from 'vitest';
import { createFormatters } from './format';
import { createTranslator } from './translate';

const en = createFormatters('en', createTranslator('en').translate);
const zh = createFormatters('zh-CN', createTranslator('zh').translate);

describe('formatBytes', () => {
  it.each([
    [0, '0 B'],
    [1023, '1,023 B'],
    [1024, '1 KB'],
    [1536, '2 KB'],
    [1048575, '1,024 KB'],
    [1048576, '1 MB'],
    [1.25 * 1048576, '1.3 MB'],
    [1073741824, '1 GB'],
    [1.5 * 1073741824, '1.5 GB'],
    [1.234 * 1073741824, '1.23 GB'],
  ])('%d bytes → %s', (n, text) => {
    expect(en.formatBytes(n)).toBe(text);
  });
});

describe('formatRelativeTime', () => {
  const at = (y: number, mo: number, d: number, h: number, mi: number, s = 0) =>
    new Date(y, mo - 1, d, h, mi, s);
  const now = at(2026, 6, 15, 1, 30);

  it.each([
    ['59 seconds ago', new Date(now.getTime() - 59_000), now, 'Just now'],
    ['in the future', new Date(now.getTime() + 600_000), now, 'Just now'],
    ['61 seconds ago', new Date(now.getTime() - 61_000), now, '1 minute ago'],
    ['59 minutes ago', new Date(now.getTime() - 59 * 60_000 - 59_000), now, '59 minutes ago'],
    ['earlier today', at(2026, 6, 15, 0, 10), at(2026, 6, 15, 9, 0), 'Today 00:10'],
    ['yesterday evening', at(2026, 6, 14, 22, 15), now, 'Yesterday 22:15'],
    [
      '23:59 yesterday at 00:30 is minutes',
      at(2026, 6, 14, 23, 59),
      at(2026, 6, 15, 0, 30),
      '31 minutes ago',
    ],
    ['earlier this year hides the year', at(2026, 2, 3, 10, 0), now, 'Feb 3'],
    ['another year shows it', at(2025, 12, 30, 10, 0), now, 'Dec 30, 2025'],
    [
      'across the new year: yesterday',
      at(2025, 12, 31, 20, 5),
      at(2026, 1, 1, 8, 0),
      'Yesterday 20:05',
    ],
  ])('%s', (_name, time, reference, expected) => {
    expect(en.formatRelativeTime(time, reference)).toBe(expected);
  });

  it('Chinese wording', () => {
    expect(zh.formatRelativeTime(new Date(now.getTime() - 5 * 60_000), now)).toBe('5分钟前');
    expect(zh.formatRelativeTime(at(2026, 6, 14, 22, 15), now)).toBe('昨天 22:15');
    expect(zh.formatRelativeTime(at(2026, 2, 3, 10, 0), now)).toBe('2月3日');
  });
});

describe('dates', () => {
  const d = new Date(2026, 0, 5, 7, 4);
  it.each([
    ['en date', en.formatDate(d), 'Jan 5, 2026'],
    ['zh date uses the long month', zh.formatDate(d), '2026年1月5日'],
    ['en date without year', en.formatDate(d, { hideYear: true }), 'Jan 5'],
    [
      'en date-time is 24-hour',
      en.formatDateTime(new Date(2026, 0, 5, 19, 4)),
      'Jan 5, 2026, 19:04',
    ],
    ['timestamp pads', en.formatTimestamp(d), '2026-01-05 07:04'],
    [
      'timestamp from ISO text',
      zh.formatTimestamp(new Date(2026, 10, 20, 23, 9).toISOString()),
      '2026-11-20 23:09',
    ],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });
});
