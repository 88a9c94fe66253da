// Whether a newer release exists for the app that hosts the UI: quietly for
// the banner (never fails, honours dismissals), and explicitly for the apps
// tab (answers "failed" instead of nothing). A plain browser has no app to
// update and asks nothing.
import { appVersion, hostKind, type HostKind } from '../core/platform';
import { isUpdateDismissed } from './dismissals';
import {
  apkInfo,
  desktopPackage,
  fetchReleaseManifest,
  releaseNotes,
  safeFileName,
  type ApkInfo,
  type ReleaseManifest,
} from './releaseManifest';
import { isNewerVersion } from './version';

export interface UpdateNotice {
  kind: Exclude<HostKind, null>;
  current: string;
  latest: string;
  /** At most the first three release notes. */
  notes: string[];
  apk?: ApkInfo;
}

export type UpdateCheckResult =
  | { status: 'failed' }
  | { status: 'newer'; current: string; latest: string; apk?: ApkInfo }
  | { status: 'latest'; current: string; latest: string };

export interface UpdateCheckDeps {
  hostKind(): HostKind;
  appVersion(kind: HostKind): Promise<string | null>;
  fetchManifest(): Promise<ReleaseManifest>;
  isDismissed(version: string): boolean;
  log(message: string, error: unknown): void;
}

const defaults: UpdateCheckDeps = {
  hostKind,
  appVersion,
  fetchManifest: () => fetchReleaseManifest(),
  isDismissed: isUpdateDismissed,
  log: (message, error) => console.info(message, error),
};

function packageFile(manifest: ReleaseManifest, kind: Exclude<HostKind, null>): unknown {
  return kind === 'android' ? manifest.apk?.file : desktopPackage(manifest)?.file;
}

export async function checkForUpdateNotice(
  overrides: Partial<UpdateCheckDeps> = {},
): Promise<UpdateNotice | null> {
  const deps = { ...defaults, ...overrides };
  try {
    const kind = deps.hostKind();
    if (!kind) return null;
    const current = await deps.appVersion(kind);
    if (!current) return null;
    const manifest = await deps.fetchManifest();
    const latest = manifest.version;
    const file = packageFile(manifest, kind);
    const hasPackage = typeof file === 'string' && file !== '';
    if (!latest || !hasPackage || !isNewerVersion(latest, current)) return null;
    if (deps.isDismissed(latest)) return null;
    const notice: UpdateNotice = {
      kind,
      current,
      latest,
      notes: releaseNotes(manifest).slice(0, 3),
    };
    if (kind === 'android') {
      const apk = apkInfo(manifest);
      if (apk) notice.apk = apk;
    }
    return notice;
  } catch (error) {
    deps.log('update check failed, skipped', error);
    return null;
  }
}

export async function checkForUpdate(
  overrides: Partial<UpdateCheckDeps> = {},
): Promise<UpdateCheckResult> {
  const deps = { ...defaults, ...overrides };
  try {
    const kind = deps.hostKind();
    if (!kind) return { status: 'failed' };
    const current = await deps.appVersion(kind);
    const manifest = await deps.fetchManifest();
    const latest = manifest.version;
    if (!current || !latest) return { status: 'failed' };
    const hasPackage = safeFileName(packageFile(manifest, kind)) !== null;
    if (hasPackage && isNewerVersion(latest, current)) {
      const apk = kind === 'android' ? apkInfo(manifest) : undefined;
      return apk ? { status: 'newer', current, latest, apk } : { status: 'newer', current, latest };
    }
    return { status: 'latest', current, latest };
  } catch (error) {
    deps.log('update check failed', error);
    return { status: 'failed' };
  }
}
