// The application frame: skip link, sidebar, main area and tab bar, the
// landing redirect and Ctrl/Cmd+K.
import { Suspense, useEffect, useRef } from 'react';
import { translate } from '../../i18n/core';
import { pendingShares } from '../../capture/pendingShares';
import { SpaceActionHost } from '../../notes/spaces/SpaceActionHost';
import { TokenSecretHost } from '../../settings/tokens/TokenSecretHost';
import { landingPath } from '../narrow';
import { navigate, routeHref } from '../router';
import { appRoutes, FRESH_ON_FIRST_PARAM, isDetailRoute } from '../routes';
import { useStore } from '../store';
import { useRoute } from '../useRoute';
import { Sidebar } from './Sidebar';
import { TabBar } from './TabBar';
import './frame.css';

export function Frame() {
  const route = useRoute();
  const section = route.parts[0] ?? '';
  const shares = useStore(pendingShares);
  const main = useRef<HTMLElement>(null);
  const lastShareCount = useRef(shares.count);

  useEffect(() => {
    if (section === '' || section === 'login') {
      navigate(shares.count > 0 ? '/share' : landingPath(), true);
    }
  }, [section, shares.count]);

  useEffect(() => {
    if (shares.count !== lastShareCount.current) {
      lastShareCount.current = shares.count;
      if (shares.count > 0 && section !== 'share') navigate('/share');
    }
  }, [shares.count, section]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== 'k' || !(event.ctrlKey || event.metaKey)) return;
      if (event.shiftKey || event.altKey) return;
      event.preventDefault();
      const shown = window.location.hash.replace(/^#\/?/, '').split(/[/?]/)[0];
      if (shown !== 'search') navigate('/search');
      requestAnimationFrame(() => document.getElementById('search-input')?.focus());
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const Screen = appRoutes[section];
  const screenKey = FRESH_ON_FIRST_PARAM.has(section)
    ? `${section}/${route.parts[1] ?? ''}`
    : section;

  return (
    <div className="frame" data-detail={isDetailRoute(route) ? 'true' : undefined}>
      <a
        className="skip-link"
        href={routeHref(route.path)}
        onClick={(event) => {
          event.preventDefault();
          main.current?.focus();
        }}
      >
        {translate('shell.skipToMain')}
      </a>
      <Sidebar route={route} />
      <main id="main" ref={main} tabIndex={-1} className="main">
        <Suspense fallback={null}>{Screen && <Screen key={screenKey} route={route} />}</Suspense>
      </main>
      <TabBar route={route} />
      <SpaceActionHost />
      <TokenSecretHost />
    </div>
  );
}
