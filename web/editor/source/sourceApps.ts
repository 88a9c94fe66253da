// Source apps as the user sees them: the label of a known app, else the key
// as it came. "manual" (typed by hand) is never shown as a source.
import { SOURCE_APPS, sourceAppLabel } from '../../core/api';
import { translate } from '../../i18n/core';

export { SOURCE_APPS };

export function sourceAppName(app: string): string {
  const key = sourceAppLabel(app);
  return key ? translate(key) : app;
}

export function showsSource(app: string | null | undefined): boolean {
  return !!app && app !== 'manual';
}
