// The route tables, collected from every `section.ts` in the source tree (see
// core/sections.ts). A section whose screen is null shows the frame with an
// empty main area.
import type { AccountScreenProps, Route, ScreenProps } from './router';
import type {
  AccountSection,
  FrameSection,
  NavEntry,
  Screen,
  Section,
  SidebarEntry,
} from './sections';

const modules = import.meta.glob<Section>(['../**/section.ts', '!../node_modules/**'], {
  eager: true,
  import: 'default',
});

/** Declaration file → its section; kept apart so a test can spot a name claimed twice. */
export const sectionFiles: Readonly<Record<string, Section>> = Object.fromEntries(
  Object.entries(modules).map(([path, section]) => [path.replace(/^\.\.\//, ''), section]),
);

const sections: readonly Section[] = Object.values(sectionFiles);

export const frameSections: readonly FrameSection[] = sections.filter(
  (s): s is FrameSection => s.page === 'frame',
);

const accountSections: readonly AccountSection[] = sections.filter(
  (s): s is AccountSection => s.page === 'account',
);

const byName: ReadonlyMap<string, FrameSection> = new Map(frameSections.map((s) => [s.name, s]));

function screensOf<P>(list: readonly { name: string; screen: Screen<P> | null }[]) {
  const table: Record<string, Screen<P>> = {};
  for (const { name, screen } of list) if (screen) table[name] = screen;
  return table;
}

/** Section (first path piece) → screen inside the application frame. */
export const appRoutes: Readonly<Record<string, Screen<ScreenProps>>> = screensOf(frameSections);

/** Sections shown whether signed in or not, outside the frame. */
export const accountRoutes: Readonly<Record<string, Screen<AccountScreenProps>>> =
  screensOf(accountSections);

/** Screens rebuilt from scratch when their first parameter changes. */
export const FRESH_ON_FIRST_PARAM: ReadonlySet<string> = new Set(
  frameSections.filter((s) => s.freshOnFirstParam).map((s) => s.name),
);

/** A note or item is chosen: the narrow layout hides the tab bar. */
export function isDetailRoute(route: Route): boolean {
  const depth = byName.get(route.parts[0] ?? '')?.detailDepth;
  return depth !== undefined && route.parts.length >= depth;
}

/** The tab bar's tab lit while `section` shows. */
export function tabGroupOf(section: string): string {
  return byName.get(section)?.tabGroup ?? section;
}

/** The sidebar entry lit while `section` shows. */
export function sidebarGroupOf(section: string): string {
  return byName.get(section)?.sidebarGroup ?? section;
}

export type TabSection = FrameSection & { tab: NavEntry };
export type SidebarSection = FrameSection & { sidebar: SidebarEntry };

/** Sections with their own tab in the narrow layout's tab bar, in order. */
export const tabSections: readonly TabSection[] = frameSections
  .filter((s): s is TabSection => s.tab !== undefined)
  .sort((a, b) => a.tab.order - b.tab.order || a.name.localeCompare(b.name));

/** Sections with their own entry in the sidebar's primary list, in order. */
export const sidebarSections: readonly SidebarSection[] = frameSections
  .filter((s): s is SidebarSection => s.sidebar !== undefined)
  .sort((a, b) => a.sidebar.order - b.sidebar.order || a.name.localeCompare(b.name));

/** Where a signed-in user lands in the narrow or the wider layouts. */
export function landingSection(narrow: boolean): string {
  const wanted = narrow ? 'narrow' : 'wide';
  return frameSections.find((s) => s.landing === wanted)?.name ?? 'inbox';
}
