import { Palette } from 'lucide-react';
import { defineSettingsTab } from '../../settings/tabDeclaration';

export default defineSettingsTab({
  key: 'appearance',
  label: 'settings.tab.appearance',
  icon: Palette,
  order: 20,
  load: () => import('./AppearanceTab'),
});
