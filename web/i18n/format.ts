// Numbers, byte sizes, dates and relative times in the UI language, all through
// Intl.
import type { TranslateParams } from './translate';
import type { CatalogueKey } from './catalogue';

export type TimeInput = string | number | Date;

export interface Formatters {
  formatNumber(value: number, options?: Intl.NumberFormatOptions): string;
  formatBytes(bytes: number): string;
  formatDate(time: TimeInput, options?: { hideYear?: boolean }): string;
  formatDateTime(time: TimeInput): string;
  formatRelativeTime(time: TimeInput, now?: Date): string;
  formatTimestamp(time: TimeInput): string;
}

const KB = 1024;
const MB = KB * 1024;
const GB = MB * 1024;

const pad2 = (n: number) => String(n).padStart(2, '0');

function toDate(time: TimeInput): Date {
  return time instanceof Date ? time : new Date(time);
}

function sameDay(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

export function createFormatters(
  localeTag: string,
  translate: (key: CatalogueKey, params?: TranslateParams) => string,
): Formatters {
  const english = localeTag === 'en';
  const formatNumber = (value: number, options?: Intl.NumberFormatOptions) =>
    new Intl.NumberFormat(localeTag, options).format(value);

  const formatDate = (time: TimeInput, options?: { hideYear?: boolean }) =>
    new Intl.DateTimeFormat(localeTag, {
      ...(options?.hideYear ? {} : { year: 'numeric' }),
      month: english ? 'short' : 'long',
      day: 'numeric',
    }).format(toDate(time));

  const clock = (d: Date) => `${pad2(d.getHours())}:${pad2(d.getMinutes())}`;

  return {
    formatNumber,
    formatBytes(bytes) {
      if (bytes < KB) return `${formatNumber(bytes)} B`;
      if (bytes < MB) return `${formatNumber(Math.round(bytes / KB))} KB`;
      if (bytes < GB) return `${formatNumber(bytes / MB, { maximumFractionDigits: 1 })} MB`;
      return `${formatNumber(bytes / GB, { maximumFractionDigits: 2 })} GB`;
    },
    formatDate,
    formatDateTime: (time) =>
      new Intl.DateTimeFormat(localeTag, {
        year: 'numeric',
        month: english ? 'short' : 'long',
        day: 'numeric',
        hour: '2-digit',
        minute: '2-digit',
        hourCycle: 'h23',
      }).format(toDate(time)),
    formatRelativeTime(time, now = new Date()) {
      const date = toDate(time);
      const seconds = (now.getTime() - date.getTime()) / 1000;
      if (seconds < 60) return translate('time.justNow');
      if (seconds < 3600) {
        return new Intl.RelativeTimeFormat(localeTag, { numeric: 'auto' }).format(
          -Math.floor(seconds / 60),
          'minute',
        );
      }
      if (sameDay(date, now)) return translate('time.todayAt', { time: clock(date) });
      const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
      if (sameDay(date, yesterday)) return translate('time.yesterdayAt', { time: clock(date) });
      return formatDate(date, { hideYear: date.getFullYear() === now.getFullYear() });
    },
    formatTimestamp(time) {
      const d = toDate(time);
      return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())} ${clock(d)}`;
    },
  };
}
