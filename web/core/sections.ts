// What a section (the first path piece) says about itself. Each screen folder
// holds a `section.ts` that default-exports one `defineSection({...})`;
// `core/routes.ts` collects them, so adding a screen edits no shared file.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { CatalogueKey } from '../i18n/core';
import type { AccountScreenProps, ScreenProps } from './router';

export type { AccountScreenProps, ScreenProps } from './router';

export type Screen<P> = LazyExoticComponent<ComponentType<P>> | ComponentType<P>;

/** A screen loaded on first use; its module default-exports the component. */
export function lazyScreen<P>(load: () => Promise<{ default: ComponentType<P> }>): Screen<P> {
  return lazy(load);
}

export type NavIcon = ComponentType<{ size?: number; 'aria-hidden'?: boolean | 'true' }>;

/** An entry in the narrow layout's tab bar or the sidebar's primary list. */
export interface NavEntry {
  /** Position among the entries of the same list, lowest first. */
  order: number;
  icon: NavIcon;
  label: CatalogueKey;
}

export interface SidebarEntry extends NavEntry {
  /** Shown only in the icon rail (the wide sidebar lists the same place in a block). */
  railOnly?: boolean;
  /** A keyboard shortcut shown beside the label. */
  hint?: () => string;
}

/**
 * A number beside an entry: `count` reads as "n in the list" (inbox), `pending`
 * as "n waiting" (outbox, shares) and is drawn as a warning in the tab bar.
 */
export type SectionBadge = { tone: 'count'; text: string } | { tone: 'pending'; count: number };

export interface FrameSection {
  name: string;
  page: 'frame';
  /** Null while the screen is not built: the frame shows an empty main area. */
  screen: Screen<ScreenProps> | null;
  /**
   * From this many path pieces on, the route shows one chosen note or item and
   * the narrow layout hides the tab bar (`/space/<id>/<note>`: 3).
   */
  detailDepth?: number;
  /** Rebuild the screen from scratch when the first parameter changes. */
  freshOnFirstParam?: boolean;
  /** The tab bar's tab lit while this section shows (default: its own name). */
  tabGroup?: string;
  /** The sidebar entry lit while this section shows (default: its own name). */
  sidebarGroup?: string;
  /** Its own tab in the narrow layout's tab bar. */
  tab?: NavEntry;
  /** Its own entry in the sidebar's primary list. */
  sidebar?: SidebarEntry;
  /** A React hook giving the entries' badge; called on every frame render. */
  useBadge?: () => SectionBadge | null;
  /** The signed-in landing place in the narrow (phone) or the wider layouts. */
  landing?: 'narrow' | 'wide';
}

export interface AccountSection {
  name: string;
  /** Shown signed in or not, outside the frame. */
  page: 'account';
  screen: Screen<AccountScreenProps> | null;
}

export type Section = FrameSection | AccountSection;

export function defineSection<S extends Section>(section: S): S {
  return section;
}
