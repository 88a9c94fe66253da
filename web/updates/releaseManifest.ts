// The release manifest the product publishes beside its downloads, and the
// rules for reading it: only plain file names become download addresses.
import { platformName } from '../core/platform';
import { downloadBase } from '../core/productPages';
import { currentLanguage } from '../i18n/core';
import type { Language } from '../i18n/language';

export interface PackageEntry {
  file?: unknown;
  display_name?: unknown;
  bytes?: unknown;
  sha256?: unknown;
  min_os?: unknown;
  signed?: unknown;
}

export interface ApkEntry extends PackageEntry {
  min_android?: unknown;
  version_code?: unknown;
}

export interface ExtensionEntry extends PackageEntry {
  min_chrome?: unknown;
}

export interface ReleaseManifest {
  version: string;
  notes?: unknown;
  notes_en?: unknown;
  released_at?: unknown;
  web_url?: unknown;
  windows?: PackageEntry;
  /** The Linux desktop package, of the same shape as `windows`. */
  linux?: PackageEntry;
  apk?: ApkEntry;
  extension?: ExtensionEntry;
}

export interface ApkInfo {
  file: string;
  sha256: string;
  version_code: number;
}

const SAFE_FILE_NAME = /^[A-Za-z0-9._-]+$/;
const SHA256 = /^[0-9a-f]{64}$/;
export const MANIFEST_TIMEOUT_MS = 8000;

/** The file name when it is a plain name (no path, no scheme), else null. */
export function safeFileName(file: unknown): string | null {
  return typeof file === 'string' && SAFE_FILE_NAME.test(file) && file !== '.' && file !== '..'
    ? file
    : null;
}

/** The download address of a manifest's file, or null for an unsafe name. */
export function manifestFileUrl(file: unknown, base: string = downloadBase()): string | null {
  const name = safeFileName(file);
  return name ? base + name : null;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export type ManifestFetch = (url: string, init: RequestInit) => Promise<Response>;

export async function fetchReleaseManifest(
  fetcher: ManifestFetch = (url, init) => fetch(url, init),
  base: string = downloadBase(),
): Promise<ReleaseManifest> {
  const url = `${base}manifest.json?t=${Date.now()}`;
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), MANIFEST_TIMEOUT_MS);
  try {
    const response = await fetcher(url, { cache: 'no-store', signal: abort.signal });
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const body: unknown = await response.json();
    if (!isObject(body) || typeof body.version !== 'string') throw new Error('invalid manifest');
    return body as unknown as ReleaseManifest;
  } finally {
    clearTimeout(timer);
  }
}

function textList(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  return value.filter((item): item is string => typeof item === 'string' && item.trim() !== '');
}

export function releaseNotes(
  manifest: Pick<ReleaseManifest, 'notes' | 'notes_en'>,
  lang: Language = currentLanguage,
): string[] {
  const english = textList(manifest.notes_en);
  return lang === 'en' && english.length > 0 ? english : textList(manifest.notes);
}

export function apkInfo(manifest: Pick<ReleaseManifest, 'apk'>): ApkInfo | undefined {
  const apk = manifest.apk;
  if (!isObject(apk)) return undefined;
  const file = safeFileName(apk.file);
  const code = apk.version_code;
  if (!file || typeof apk.sha256 !== 'string' || !SHA256.test(apk.sha256)) return undefined;
  if (typeof code !== 'number' || !(code > 0)) return undefined;
  return { file, sha256: apk.sha256, version_code: code };
}

/**
 * The desktop package for this system: on Linux a `linux` entry when the
 * manifest has one, else the Windows installer the manifest always names.
 */
export function desktopPackage(
  manifest: Pick<ReleaseManifest, 'windows' | 'linux'>,
  platform: string = platformName(),
): PackageEntry | undefined {
  if (platform === 'linux' && isObject(manifest.linux)) return manifest.linux;
  return isObject(manifest.windows) ? manifest.windows : undefined;
}
