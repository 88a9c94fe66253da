// Answers space-action requests from anywhere in the frame (the sidebar's "+"
// and row menus, the space list's buttons): one controller for all of them.
import { useEffect } from 'react';
import { useStore } from '../../core/store';
import { clearSpaceAction, spaceActionRequest } from '../spaceActions';
import { useSpaceActions } from './useSpaceActions';

export function SpaceActionHost() {
  const request = useStore(spaceActionRequest);
  const actions = useSpaceActions();
  const { start } = actions;
  useEffect(() => {
    if (!request) return;
    start(request);
    clearSpaceAction();
  }, [request, start]);
  return <>{actions.dialogs}</>;
}
