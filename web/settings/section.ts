import { defineSection, lazyScreen } from '../core/sections';

export default defineSection({
  name: 'settings',
  page: 'frame',
  screen: lazyScreen(() => import('./SettingsScreen')),
  tabGroup: 'spaces',
});
