// Mounted by the frame, so the secret's dialog outlives the settings screen.
// The dialog's code loads with the tokens tab (which asks for it as it opens),
// not with the first screen: nobody sees a secret without that tab.
import { lazy, Suspense } from 'react';
import { useStore } from '../../core/store';
import { shownSecret } from './tokenSecret';

export const loadSecretDialog = () => import('./TokenSecretDialog');

const TokenSecretDialog = lazy(loadSecretDialog);

export function TokenSecretHost() {
  const created = useStore(shownSecret);
  if (!created) return null;
  return (
    <Suspense fallback={null}>
      <TokenSecretDialog key={created.id} />
    </Suspense>
  );
}
