import { ShieldCheck } from 'lucide-react';
import { defineSettingsTab } from '../tabDeclaration';

export default defineSettingsTab({
  key: 'admin',
  label: 'settings.tab.admin',
  icon: ShieldCheck,
  order: 40,
  adminOnly: true,
  load: () => import('./AdminTab'),
});
