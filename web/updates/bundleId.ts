// A downloaded web bundle's id ("<milliseconds>-<hash>") as a readable label.
import { translate } from '../i18n/core';

const two = (n: number) => String(n).padStart(2, '0');

export function formatBundleId(id: string): string {
  if (!id) return translate('update.bundle.unknown');
  const dash = id.indexOf('-');
  const millis = Number(dash >= 0 ? id.slice(0, dash) : id);
  const hash = dash >= 0 ? id.slice(dash + 1) : '';
  const date = new Date(millis);
  if (!/^\d+$/.test(dash >= 0 ? id.slice(0, dash) : id) || Number.isNaN(date.getTime())) return id;
  const text =
    `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())} ` +
    `${two(date.getHours())}:${two(date.getMinutes())}`;
  return hash ? `${text} · ${hash.slice(0, 7)}` : text;
}
