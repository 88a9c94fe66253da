// Which host the UI runs in (browser, Android app, desktop shell), what that
// host offers, and the calls into the desktop shell. Every other module asks
// these functions instead of testing the host itself.
import { Capacitor } from '@capacitor/core';
import { App } from './plugins';
import { buildConfig } from './buildConfig';

export type HostKind = 'android' | 'desktop' | null;

export interface ShellBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

// The shell names the operating system it runs on.
const DESKTOP_PLATFORMS = new Set(['windows', 'linux']);

/** The mobile-bridge platform name: "linux"/"windows" in the shell, "android", or "web". */
export function platformName(): string {
  return Capacitor.getPlatform();
}

export function isNative(): boolean {
  return Capacitor.isNativePlatform();
}

export function shellBridge(): ShellBridge | null {
  const candidate = (window as unknown as Record<string, unknown>)[buildConfig.shellBridgeName];
  if (candidate && typeof (candidate as ShellBridge).invoke === 'function') {
    return candidate as ShellBridge;
  }
  return null;
}

export function hasShellBridge(): boolean {
  return shellBridge() !== null;
}

/**
 * True in any app host, also a shell page whose bridge is missing. The local
 * origin is compared as scheme and host together: the host alone ("localhost")
 * would also match a developer's browser.
 */
export function inAppShell(): boolean {
  try {
    if (isNative()) return true;
    if (
      window.location.protocol === `${buildConfig.appScheme}:` &&
      window.location.hostname === buildConfig.appHost
    ) {
      return true;
    }
    return buildConfig.shellBridgeName in window;
  } catch {
    return false;
  }
}

export function isAppHost(): boolean {
  return isNative() || hasShellBridge();
}

export function hostKind(): HostKind {
  if (isNative() && platformName() === 'android') return 'android';
  if (
    hasShellBridge() &&
    (DESKTOP_PLATFORMS.has(platformName()) || navigator.userAgent.includes('Windows NT'))
  ) {
    return 'desktop';
  }
  return null;
}

/** Sent as `device` with captures. */
export function deviceName(): string {
  return platformName();
}

export function pluginAvailable(name: string): boolean {
  return isNative() && Capacitor.isPluginAvailable(name);
}

export async function appVersion(kind: HostKind = hostKind()): Promise<string | null> {
  try {
    const answer =
      kind === 'android'
        ? (await App.getInfo()).version
        : await shellBridge()?.invoke(buildConfig.cmdAppVersion, {});
    return typeof answer === 'string' ? answer : null;
  } catch {
    return null;
  }
}

function isWebAddress(url: string): boolean {
  try {
    const protocol = new URL(url, window.location.href).protocol;
    return protocol === 'https:' || protocol === 'http:';
  } catch {
    return false;
  }
}

/**
 * Opens an address outside the UI in an app host. The shell refuses the
 * open-URL command, so the page navigates and the shell's navigation policy
 * hands the address to the system browser while the page stays put.
 * Answers false where the caller must fall back to a new-window link.
 */
export async function openExternal(kind: HostKind, url: string): Promise<boolean> {
  if (!(kind === 'desktop' || (kind === null && hasShellBridge()))) return false;
  // The fallback navigates this page, so only web addresses may take it: a
  // `javascript:` address from server data would run inside the UI.
  if (!isWebAddress(url)) return true;
  try {
    const bridge = shellBridge();
    if (!bridge) throw new Error('no shell bridge');
    await bridge.invoke(buildConfig.cmdOpenUrl, { url });
  } catch {
    window.location.assign(url);
  }
  return true;
}
