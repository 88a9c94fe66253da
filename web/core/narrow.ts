import { landingSection } from './routes';

export const NARROW_QUERY = '(max-width: 699px)';

/** Whether the window is narrow right now (the phone layout). */
export function isNarrow(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia(NARROW_QUERY).matches;
}

/** Where a signed-in user lands: the composer on phones, else the inbox. */
export function landingPath(): string {
  return `/${landingSection(isNarrow())}`;
}
