// Build settings as the UI sees them (fixed at build time from config/build.env).
export const buildConfig = {
  productName: __BUILD_PRODUCT_NAME__,
  appVersion: __BUILD_APP_VERSION__,
  serviceUrl: __BUILD_SERVICE_URL__,
  downloadUrl: __BUILD_DOWNLOAD_URL__,
  siteUrl: __BUILD_SITE_URL__,
  appScheme: __BUILD_APP_SCHEME__,
  appHost: __BUILD_APP_HOST__,
  shellBridgeName: __BUILD_SHELL_BRIDGE__,
  cmdAppVersion: __BUILD_CMD_APP_VERSION__,
  cmdOpenUrl: __BUILD_CMD_OPEN_URL__,
  cookieDomain: __BUILD_COOKIE_DOMAIN__,
} as const;
