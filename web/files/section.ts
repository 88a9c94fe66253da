import { FolderOpen } from 'lucide-react';
import { defineSection, lazyScreen } from '../core/sections';

export default defineSection({
  name: 'files',
  page: 'frame',
  screen: lazyScreen(() => import('./FilesScreen')),
  freshOnFirstParam: true,
  tabGroup: 'spaces',
  sidebar: { order: 40, icon: FolderOpen, label: 'nav.files' },
});
