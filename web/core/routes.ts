// The route tables. A screen plugs in with one line here; until then its
// section shows the frame with an empty main area.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { Route } from './router';

export interface ScreenProps {
  route: Route;
}

export interface AccountScreenProps {
  route: Route;
  /** Ends a session without telling the server (after a password reset). */
  signOutLocally: () => void;
}

type Screen<P> = LazyExoticComponent<ComponentType<P>> | ComponentType<P>;

/** A screen loaded on first use; its module default-exports the component. */
export function lazyScreen<P>(load: () => Promise<{ default: ComponentType<P> }>): Screen<P> {
  return lazy(load);
}

/** Section (first path piece) → screen inside the application frame. */
export const appRoutes: Readonly<Record<string, Screen<ScreenProps>>> = {
  // inbox: lazyScreen(() => import('../capture/inbox/InboxScreen')),
  // memo: lazyScreen(() => import('../capture/memo/MemoScreen')),
  // spaces: lazyScreen(() => import('../notes/spaces/SpaceListScreen')),
  // space: lazyScreen(() => import('../notes/space/SpaceScreen')),
  // tag: lazyScreen(() => import('../notes/tags/TagScreen')),
  // search: lazyScreen(() => import('../search/SearchScreen')),
  // share: lazyScreen(() => import('../capture/share/ShareScreen')),
  // note: lazyScreen(() => import('../notes/note/NotePageScreen')),
  settings: lazyScreen(() => import('../settings/SettingsScreen')),
  // files: lazyScreen(() => import('../files/FilesScreen')),
};

/** Sections shown whether signed in or not, outside the frame. */
export const accountRoutes: Readonly<Record<string, Screen<AccountScreenProps>>> = {
  register: lazyScreen(() => import('../auth/register/RegisterScreen')),
  verify: lazyScreen(() => import('../auth/verify/VerifyScreen')),
  forgot: lazyScreen(() => import('../auth/reset/ForgotScreen')),
  reset: lazyScreen(() => import('../auth/reset/ResetScreen')),
};

/** Screens rebuilt from scratch when their first parameter changes. */
export const FRESH_ON_FIRST_PARAM: ReadonlySet<string> = new Set(['space', 'tag', 'files']);

/** A note or item is chosen: the narrow layout hides the tab bar. */
export function isDetailRoute(route: Route): boolean {
  const [section] = route.parts;
  const n = route.parts.length;
  switch (section) {
    case 'inbox':
    case 'search':
      return n >= 2;
    case 'space':
    case 'tag':
      return n >= 3;
    case 'note':
      return true;
    default:
      return false;
  }
}
