// What a settings tab says about itself: each tab's folder holds a
// `settingsTab.ts` default-exporting one `defineSettingsTab({...})`.
import type { ComponentType } from 'react';
import type { CatalogueKey } from '../i18n/core';

export type SettingsTabKey = string;

export interface SettingsTab {
  key: SettingsTabKey;
  label: CatalogueKey;
  icon: ComponentType<{ size?: number; 'aria-hidden'?: boolean | 'true' }>;
  /** Position in the tab list, lowest first. */
  order: number;
  adminOnly?: boolean;
  /** Loaded on first opening (see SettingsScreen); null until the tab exists. */
  load: (() => Promise<{ default: ComponentType }>) | null;
}

export function defineSettingsTab(tab: SettingsTab): SettingsTab {
  return tab;
}
