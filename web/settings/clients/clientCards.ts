// Which client cards the Apps tab shows, in which order, and the texts that
// depend on the manifest, the host and the device. No screen here.
import type { HostKind } from '../../core/platform';
import type { Language } from '../../i18n/language';
import {
  desktopPackage,
  safeFileName,
  type PackageEntry,
  type ReleaseManifest,
} from '../../updates/releaseManifest';
import type { UaPlatform } from '../../updates/userAgent';

export type CardId = 'android' | 'windows' | 'apple' | 'extension';
const CARD_ORDER: readonly CardId[] = ['android', 'windows', 'apple', 'extension'];

export interface CardContext {
  manifest: ReleaseManifest | null;
  /** Inside the desktop shell or the mobile app. */
  appHost: boolean;
  hostKind: HostKind;
  /** What the user agent says about the device. */
  device: UaPlatform;
  /** A desktop Chrome/Chromium/Edge, where the extension installs. */
  desktopChromium: boolean;
  /** The system name, for the desktop package (a Linux entry on Linux). */
  platform: string;
}

/** A package entry that counts: an object whose `file` is a plain file name. */
export function validEntry(entry: unknown): (PackageEntry & { file: string }) | null {
  if (typeof entry !== 'object' || entry === null) return null;
  const file = safeFileName((entry as PackageEntry).file);
  return file ? { ...(entry as PackageEntry), file } : null;
}

export function desktopEntry(ctx: Pick<CardContext, 'manifest' | 'platform'>) {
  return ctx.manifest ? validEntry(desktopPackage(ctx.manifest, ctx.platform)) : null;
}

/** The platform whose card is "current": the app host's own, else the device's. */
export function currentPlatform(ctx: CardContext): UaPlatform | null {
  if (ctx.appHost) {
    if (ctx.hostKind === 'android') return 'android';
    if (ctx.hostKind === 'desktop') return 'windows';
    return null;
  }
  return ctx.device;
}

export function extensionFits(ctx: CardContext): boolean {
  return !ctx.appHost && ctx.desktopChromium;
}

/** The Android card is wide (with a QR code) on every device but an Android one. */
export function androidWide(ctx: CardContext): boolean {
  return ctx.device !== 'android';
}

export function isCurrentCard(id: CardId, ctx: CardContext): boolean {
  switch (id) {
    case 'android':
      return ctx.device === 'android';
    case 'windows':
      return ctx.device === 'windows' || (ctx.appHost && ctx.hostKind === 'desktop');
    case 'apple':
      return !ctx.appHost && ctx.device === 'apple';
    case 'extension':
      return extensionFits(ctx);
  }
}

function weight(id: CardId, ctx: CardContext): number {
  if (id === 'android' && androidWide(ctx)) return 2;
  if (id === 'extension' && extensionFits(ctx)) return 0.5;
  if (id !== 'extension' && currentPlatform(ctx) === id) return 1;
  return 0;
}

/** The cards to show, heaviest first; equal weights keep the fixed order. */
export function orderedCards(ctx: CardContext): CardId[] {
  const shown = CARD_ORDER.filter((id) => {
    if (id === 'android') return ctx.manifest !== null && validEntry(ctx.manifest.apk) !== null;
    if (id === 'windows') return desktopEntry(ctx) !== null;
    return true;
  });
  // Array.prototype.sort is stable, so ties stay in the fixed order.
  return shown.sort((a, b) => weight(b, ctx) - weight(a, ctx));
}

const CJK = /[\u3400-\u9fff]/;

/** The desktop package's system text, or null for the catalogue's default. */
export function windowsOs(minOs: unknown, lang: Language): string | null {
  if (typeof minOs !== 'string' || minOs.trim() === '') return null;
  if (lang === 'en' && CJK.test(minOs)) return null;
  return minOs;
}

/** Bytes to show as a size: none for a missing or non-positive count, never below 1 KB. */
export function shownBytes(bytes: unknown): number | null {
  if (typeof bytes !== 'number' || !Number.isFinite(bytes) || bytes <= 0) return null;
  return Math.max(bytes, 1024);
}

/** The release date's first ten characters, and whether they read as a date. */
export function releaseDate(releasedAt: unknown): { text: string; isDate: boolean } | null {
  if (typeof releasedAt !== 'string' || releasedAt.trim() === '') return null;
  const text = releasedAt.slice(0, 10);
  const isDate =
    /^\d{4}-\d{2}-\d{2}$/.test(text) && !Number.isNaN(new Date(`${text}T00:00:00`).getTime());
  return { text, isDate };
}

/** Digits only, as the extension's minimum Chrome version must be. */
export function minChrome(value: unknown): string | null {
  const text = typeof value === 'number' ? String(value) : value;
  return typeof text === 'string' && /^\d+$/.test(text) ? text : null;
}

/**
 * The web app's address for Apple devices: in an app host the manifest's
 * https address or the product's own; in a browser, this page.
 */
export function appleWebUrl(
  ctx: Pick<CardContext, 'manifest' | 'appHost'>,
  productWebApp: string,
  page: Pick<Location, 'origin' | 'pathname'>,
): string {
  if (!ctx.appHost) return page.origin + page.pathname;
  const url = ctx.manifest?.web_url;
  return typeof url === 'string' && url.startsWith('https://') ? url : productWebApp;
}
