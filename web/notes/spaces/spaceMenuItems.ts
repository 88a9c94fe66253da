// The actions menu of one space, as the space list and the space view show it
// (the sidebar's shorter labels are its own).
import type { Space } from '../../core/api';
import type { MenuItem } from '../../core/frame/Menu';
import { translate } from '../../i18n/core';
import { requestSpaceAction } from '../spaceActions';

export function spaceMenuItems(space: Space): MenuItem[] {
  return [
    {
      label: translate('space.renameShort'),
      run: () => requestSpaceAction({ kind: 'rename', space }),
    },
    {
      label: translate('space.delete'),
      danger: true,
      run: () => requestSpaceAction({ kind: 'delete', space }),
    },
  ];
}
