// The tabs of the settings screen, collected from every `settingsTab.ts` in the
// source tree and shown by their `order`. A tab whose `load` is null shows only
// its heading.
import type { SettingsTab, SettingsTabKey } from './tabDeclaration';

export type { SettingsTab, SettingsTabKey } from './tabDeclaration';

const modules = import.meta.glob<SettingsTab>(['../**/settingsTab.ts', '!../node_modules/**'], {
  eager: true,
  import: 'default',
});

/** Declaration file → its tab; kept apart so a test can spot a key claimed twice. */
export const settingsTabFiles: Readonly<Record<string, SettingsTab>> = Object.fromEntries(
  Object.entries(modules).map(([path, tab]) => [path.replace(/^\.\.\//, ''), tab]),
);

/** The first tab, shown when the route names none the session may see. */
const FALLBACK_TAB = 'account';

export const SETTINGS_TABS: readonly SettingsTab[] = Object.values(settingsTabFiles).sort(
  (a, b) => a.order - b.order || a.key.localeCompare(b.key),
);

export function visibleTabs(admin: boolean, tabs = SETTINGS_TABS): readonly SettingsTab[] {
  return tabs.filter((tab) => admin || !tab.adminOnly);
}

/** The tab the route names, when the session may see it; else the account tab. */
export function currentTabKey(
  requested: string | undefined,
  visible: readonly SettingsTab[],
): SettingsTabKey {
  return visible.find((tab) => tab.key === requested)?.key ?? FALLBACK_TAB;
}
