import { Info } from 'lucide-react';
import { defineSettingsTab } from '../tabDeclaration';

export default defineSettingsTab({
  key: 'about',
  label: 'settings.tab.about',
  icon: Info,
  order: 60,
  load: () => import('./AboutTab'),
});
