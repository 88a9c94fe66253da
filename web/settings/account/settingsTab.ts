import { UserRound } from 'lucide-react';
import { defineSettingsTab } from '../tabDeclaration';

export default defineSettingsTab({
  key: 'account',
  label: 'settings.tab.account',
  icon: UserRound,
  order: 10,
  load: () => import('./AccountTab'),
});
