// Addresses of the product's download and site pages, which depend on the host
// and the UI language.
import { currentLanguage } from '../i18n/core';
import { buildConfig } from './buildConfig';
import { isAppHost } from './platform';

const languagePath = () => (currentLanguage === 'en' ? 'en/' : '');

export function downloadBase(): string {
  return isAppHost() ? buildConfig.downloadUrl : './download/';
}

export function downloadPageUrl(path = ''): string {
  return downloadBase() + languagePath() + path;
}

export function absoluteDownloadPageUrl(path = ''): string {
  return buildConfig.downloadUrl + languagePath() + path;
}

export function sitePageUrl(path = ''): string {
  return (isAppHost() ? buildConfig.siteUrl : './site/') + languagePath() + path;
}

/** The application's own start page in a browser, with no route: the site takes over. */
export function isBareLandingPath(
  location: Pick<Location, 'pathname' | 'hash'> = window.location,
): boolean {
  if (isAppHost()) return false;
  return (
    /\/note\/(index\.html)?$/.test(location.pathname) && ['', '#', '#/'].includes(location.hash)
  );
}
