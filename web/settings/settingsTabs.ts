// The tabs of the settings screen, in display order. A later tab plugs its
// content in here; until then its entry shows only the tab's heading.
import { Info, KeyRound, MonitorSmartphone, Palette, ShieldCheck, UserRound } from 'lucide-react';
import type { ComponentType } from 'react';
import type { CatalogueKey } from '../i18n/core';

export type SettingsTabKey = 'account' | 'appearance' | 'tokens' | 'admin' | 'clients' | 'about';

export interface SettingsTab {
  key: SettingsTabKey;
  label: CatalogueKey;
  icon: ComponentType<{ size?: number; 'aria-hidden'?: boolean | 'true' }>;
  adminOnly?: boolean;
  /** Loaded on first opening (see SettingsScreen); null until the tab exists. */
  load: (() => Promise<{ default: ComponentType }>) | null;
}

export const SETTINGS_TABS: readonly SettingsTab[] = [
  {
    key: 'account',
    label: 'settings.tab.account',
    icon: UserRound,
    load: () => import('./account/AccountTab'),
  },
  { key: 'appearance', label: 'settings.tab.appearance', icon: Palette, load: null },
  { key: 'tokens', label: 'settings.tab.tokens', icon: KeyRound, load: null },
  { key: 'admin', label: 'settings.tab.admin', icon: ShieldCheck, adminOnly: true, load: null },
  { key: 'clients', label: 'settings.tab.clients', icon: MonitorSmartphone, load: null },
  { key: 'about', label: 'settings.tab.about', icon: Info, load: null },
];

export function visibleTabs(admin: boolean, tabs = SETTINGS_TABS): readonly SettingsTab[] {
  return tabs.filter((tab) => admin || !tab.adminOnly);
}

/** The tab the route names, when the session may see it; else the account tab. */
export function currentTabKey(
  requested: string | undefined,
  visible: readonly SettingsTab[],
): SettingsTabKey {
  return visible.find((tab) => tab.key === requested)?.key ?? 'account';
}
