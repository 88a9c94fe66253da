// The settings screen: a list of tabs and the current tab's content. The tab
// lives in the address (#/settings/<tab>), so Back moves between tabs.
import { lazy, Suspense, useEffect, useMemo, useRef, type ComponentType } from 'react';
import type { ScreenProps } from '../core/router';
import { routeHref } from '../core/router';
import { isAdmin } from '../core/session';
import { translate } from '../i18n/core';
import { SectionHead } from './pieces/SectionHead';
import { SETTINGS_TABS, currentTabKey, visibleTabs, type SettingsTab } from './settingsTabs';
import './settings.css';

// One lazy component per tab for the page's life, so reopening a tab does not
// fetch or suspend again.
const tabContent = new Map<string, ComponentType>();
function contentOf(tab: SettingsTab): ComponentType | null {
  if (!tab.load) return null;
  let content = tabContent.get(tab.key);
  if (!content) {
    content = lazy(tab.load);
    tabContent.set(tab.key, content);
  }
  return content;
}

function TabLoading() {
  return (
    <div
      className="settings-skeleton"
      aria-busy="true"
      role="status"
      aria-label={translate('common.loading')}
    >
      <span className="skeleton-line" style={{ width: '40%' }} />
      <span className="skeleton-line skeleton-line--short" />
    </div>
  );
}

function PendingTab({ tab }: { tab: SettingsTab }) {
  const id = `settings-${tab.key}-title`;
  return (
    <section aria-labelledby={id}>
      <SectionHead id={id} title={translate(tab.label)} />
    </section>
  );
}

export default function SettingsScreen({ route }: ScreenProps) {
  const tabs = useMemo(() => visibleTabs(isAdmin()), []);
  const key = currentTabKey(route.parts[1], tabs);
  const tab = tabs.find((t) => t.key === key) ?? SETTINGS_TABS[0]!;
  const Content = contentOf(tab);
  const top = useRef<HTMLDivElement>(null);
  const shownKey = useRef(key);

  useEffect(() => {
    if (shownKey.current === key) return;
    shownKey.current = key;
    top.current?.scrollIntoView({ block: 'start' });
  }, [key]);

  return (
    <div className="settings" ref={top}>
      <header className="settings__header">
        <h1 className="settings__title">{translate('settings.title')}</h1>
      </header>
      <div className="settings__body">
        <nav className="settings__nav" aria-label={translate('settings.navLabel')}>
          <ul>
            {tabs.map((t) => {
              const Icon = t.icon;
              return (
                <li key={t.key}>
                  <a
                    className="settings__tab"
                    href={routeHref(`/settings/${t.key}`)}
                    aria-current={t.key === key ? 'page' : undefined}
                  >
                    <Icon size={18} aria-hidden="true" />
                    <span>{translate(t.label)}</span>
                  </a>
                </li>
              );
            })}
          </ul>
        </nav>
        <div className="settings__content">
          {Content ? (
            <Suspense fallback={<TabLoading />}>
              <Content key={tab.key} />
            </Suspense>
          ) : (
            <PendingTab tab={tab} />
          )}
        </div>
      </div>
    </div>
  );
}
