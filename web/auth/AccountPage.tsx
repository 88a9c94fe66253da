// The page frame of every account screen: brand, heading, content, switch
// line and the footer with the product links, version and language switcher.
import type { ReactNode } from 'react';
import { buildConfig } from '../core/buildConfig';
import { downloadPageUrl, sitePageUrl } from '../core/productPages';
import { routeHref } from '../core/router';
import { translate } from '../i18n/core';
import { LanguageSwitcher } from '../i18n/LanguageSwitcher';
import { useActiveSiteThemeName } from '../theme/siteThemeName';
import './auth.css';
import '../i18n/catalogue/later/auth-signin';

export interface AccountPageProps {
  title: string;
  tagline?: string;
  children: ReactNode;
  switchLine?: ReactNode;
  backdrop?: ReactNode;
}

export function AccountPage({ title, tagline, children, switchLine, backdrop }: AccountPageProps) {
  const siteTheme = useActiveSiteThemeName();
  return (
    <div className="account-page">
      {backdrop}
      <main className="account-column">
        {/* Over the backdrop the heading gets a clean panel of its own, or the
            mock window's title and rows read as ghosted text behind it. */}
        <div className={backdrop ? 'account-head account-head-clean' : 'account-head'}>
          <a
            className="account-brand"
            href={routeHref('/login')}
            aria-label={translate('auth.logoLabel')}
          >
            <span
              className="logo logo-large"
              aria-hidden="true"
              data-glyph={translate('shell.logo')}
            />
          </a>
          <h1 className="account-title">{title}</h1>
          {tagline && <p className="account-tagline">{tagline}</p>}
        </div>
        <div className="account-card">{children}</div>
        {switchLine && <p className="account-switch">{switchLine}</p>}
        <footer className="account-foot">
          <a href={sitePageUrl()} target="_blank" rel="noopener noreferrer">
            {translate('auth.foot.about')}
          </a>
          <span className="foot-sep" aria-hidden="true">
            ·
          </span>
          <a href={downloadPageUrl()} target="_blank" rel="noopener noreferrer">
            {translate('auth.foot.apps')}
          </a>
          <span className="foot-sep" aria-hidden="true">
            ·
          </span>
          <span>{translate('auth.foot.version', { version: buildConfig.appVersion })}</span>
          {siteTheme && (
            <>
              <span className="foot-sep" aria-hidden="true">
                ·
              </span>
              <span title={translate('auth.foot.siteTitle')}>{siteTheme}</span>
            </>
          )}
          <span className="foot-sep foot-sep-lang" aria-hidden="true">
            ·
          </span>
          <LanguageSwitcher variant="compact" />
        </footer>
      </main>
    </div>
  );
}
