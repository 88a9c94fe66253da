// Chooses what the page shows: an account screen, the application frame, the
// site page for a bare landing address, or sign-in.
import { lazy, Suspense, useEffect } from 'react';
import { flushOutbox, startOutbox } from '../capture/outboxView';
import { startShareReceiver } from '../capture/pendingShares';
import { dropUploads } from '../files/upload/uploads';
import { loadAll, refreshWorkspace, reloadWhenShown, resetWorkspace } from '../notes/workspace';
import { loadPersonalTheme, resetPersonalTheme, startThemeRuntime } from '../theme/runtime';
import { initBundleUpdates } from '../updates/bundleUpdates';
import { UpdateBanner } from '../updates/UpdateBanner';
import { me, setUnauthorizedHandler } from './api';
import { appState, markExpired, markSignedIn } from './appState';
import { ToastHost } from './frame/ToastHost';
import { Frame } from './frame/Frame';
import { landingPath } from './narrow';
import { isBareLandingPath, sitePageUrl } from './productPages';
import { navigate } from './router';
import { accountRoutes } from './routes';
import { setUser } from './session';
import { followSessionAcrossTabs } from './sessionAcrossTabs';
import { onSignOut, signOutElsewhere, signOutLocally } from './signOut';
import { useStore } from './store';
import { useRoute } from './useRoute';

// Signed-in pages (the usual start) do not need the sign-in form's code.
const SignInScreen = lazy(() =>
  import('../auth/SignInScreen').then((m) => ({ default: m.SignInScreen })),
);

// The next user must not see this one's spaces, tags or theme.
onSignOut(resetWorkspace);
onSignOut(resetPersonalTheme);
// Waiting uploads would start without a token, or under the next account.
onSignOut(dropUploads);

let started = false;

/** Once per page load, when the application first appears. */
function startOnce(): void {
  if (started) return;
  started = true;
  startThemeRuntime();
  // Only a session that was in use can expire; a late 401 after sign-out
  // must not show the expiry banner.
  setUnauthorizedHandler(() => {
    // The next user must not see this one's spaces and tags.
    resetWorkspace();
    dropUploads();
    if (appState.getSnapshot().signedIn) markExpired();
  });
  startShareReceiver(() => navigate('/share'));
  followSessionAcrossTabs({
    signedOutElsewhere: signOutElsewhere,
    // This tab's user record, lists and drafts belong to the old session.
    signedInElsewhere: () => window.location.reload(),
  });
  reloadWhenShown(() => appState.getSnapshot().signedIn);
  initBundleUpdates();
}

function onSignedIn(): void {
  me()
    .then(setUser)
    .catch(() => {});
  void loadAll();
  void loadPersonalTheme();
  startOutbox(() => void refreshWorkspace());
  void flushOutbox();
}

export function App() {
  const route = useRoute();
  const { signedIn, expired } = useStore(appState);
  const section = route.parts[0] ?? '';

  useEffect(startOnce, []);

  useEffect(() => {
    if (signedIn) onSignedIn();
  }, [signedIn]);

  const bare = !signedIn && !accountRoutes[section] && isBareLandingPath();
  useEffect(() => {
    if (bare) window.location.replace(sitePageUrl());
  }, [bare]);

  const AccountScreen = accountRoutes[section];
  let screen;
  if (AccountScreen) {
    screen = (
      <Suspense fallback={null}>
        <AccountScreen route={route} signOutLocally={signOutLocally} />
      </Suspense>
    );
  } else if (signedIn) {
    screen = (
      <ToastHost>
        <Frame />
      </ToastHost>
    );
  } else if (bare) {
    screen = null;
  } else {
    screen = (
      <Suspense fallback={null}>
        <SignInScreen
          expired={expired}
          onSuccess={() => {
            markSignedIn();
            if (route.path === '/' || route.path === '/login') navigate(landingPath(), true);
          }}
        />
      </Suspense>
    );
  }

  return (
    <>
      <UpdateBanner />
      {screen}
    </>
  );
}
