import { MonitorSmartphone } from 'lucide-react';
import { defineSettingsTab } from '../tabDeclaration';

export default defineSettingsTab({
  key: 'clients',
  label: 'settings.tab.clients',
  icon: MonitorSmartphone,
  order: 50,
  load: () => import('./ClientsTab'),
});
