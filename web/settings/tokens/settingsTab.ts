import { KeyRound } from 'lucide-react';
import { defineSettingsTab } from '../tabDeclaration';

export default defineSettingsTab({
  key: 'tokens',
  label: 'settings.tab.tokens',
  icon: KeyRound,
  order: 30,
  load: () => import('./TokensTab'),
});
