import { afterEach, describe, expect, it } from 'vitest';
import { dismissUpdate, isUpdateDismissed } from './dismissals';
import {
  apkInfo,
  desktopPackage,
  fetchReleaseManifest,
  manifestFileUrl,
  releaseNotes,
  safeFileName,
} from './releaseManifest';
import { checkForUpdate, checkForUpdateNotice, type UpdateCheckDeps } from './updateCheck';
import { isDesktopChromium, uaPlatform } from './userAgent';
import { isNewerVersion } from './version';

describe('isNewerVersion', () => {
  it.each([
    ['0.7.0', '0.6.12', true],
    ['0.6.12', '0.7.0', false],
    ['1.10.0', '1.9.9', true],
    ['1.0', '1.0.0', false],
    ['1.0.1', '1.0', true],
    ['0.6.0-beta', '0.6.0', false],
    ['0.6.0', '0.6.0-beta', false],
    ['1.0.0+5', '1.0.0', false],
    ['0.6.1-rc.2', '0.6.0', true],
    ['garbage', '0.0.1', false],
    ['1.x.3', '1.0.2', true],
    ['', '0.1', false],
  ])('%s over %s: %s', (a, b, expected) => {
    expect(isNewerVersion(a, b)).toBe(expected);
  });
});

describe('manifest files', () => {
  it.each([
    ['pennory_0.7.0_amd64.deb', 'pennory_0.7.0_amd64.deb'],
    ['Pennory-Setup-0.7.0.exe', 'Pennory-Setup-0.7.0.exe'],
    ['../etc/passwd', null],
    ['sub/file.exe', null],
    ['https://evil.example/x.exe', null],
    ['javascript:alert(1)', null],
    ['name with space.exe', null],
    ['..', null],
    ['', null],
    [42, null],
  ])('%s', (file, expected) => {
    expect(safeFileName(file)).toBe(expected);
    expect(manifestFileUrl(file, 'https://dl.example/')).toBe(
      expected ? `https://dl.example/${expected}` : null,
    );
  });

  it('picks the Linux package on Linux and the Windows installer elsewhere', () => {
    const both = { windows: { file: 'setup.exe' }, linux: { file: 'pennory.deb' } };
    expect(desktopPackage(both, 'linux')?.file).toBe('pennory.deb');
    expect(desktopPackage(both, 'windows')?.file).toBe('setup.exe');
    expect(desktopPackage({ windows: { file: 'setup.exe' } }, 'linux')?.file).toBe('setup.exe');
    expect(desktopPackage({}, 'linux')).toBeUndefined();
  });

  it.each([
    ['valid', { file: 'a.apk', sha256: 'a'.repeat(64), version_code: 7 }, true],
    ['unsafe name', { file: 'x/a.apk', sha256: 'a'.repeat(64), version_code: 7 }, false],
    ['upper-case hash', { file: 'a.apk', sha256: 'A'.repeat(64), version_code: 7 }, false],
    ['no version code', { file: 'a.apk', sha256: 'a'.repeat(64) }, false],
    ['zero version code', { file: 'a.apk', sha256: 'a'.repeat(64), version_code: 0 }, false],
  ])('apkInfo: %s', (_name, apk, valid) => {
    expect(apkInfo({ apk }) !== undefined).toBe(valid);
  });
});

describe('releaseNotes', () => {
  const manifest = { notes: ['修复', ' ', '新功能'], notes_en: ['Fixes'] };
  it.each([
    ['English with English notes', manifest, 'en', ['Fixes']],
    ['Chinese', manifest, 'zh', ['修复', '新功能']],
    [
      'English without usable English notes',
      { notes: ['修复'], notes_en: ['', 3] },
      'en',
      ['修复'],
    ],
    ['no notes at all', {}, 'en', []],
    ['notes that are no list', { notes: 'x' }, 'zh', []],
  ] as const)('%s', (_name, m, lang, expected) => {
    expect(releaseNotes(m, lang)).toEqual(expected);
  });
});

describe('fetchReleaseManifest', () => {
  const answer = (status: number, body: unknown) => async () =>
    new Response(JSON.stringify(body), { status });
  it.each([
    ['an array', answer(200, [1, 2]), 'invalid manifest'],
    ['a numeric version', answer(200, { version: 7 }), 'invalid manifest'],
    ['a missing manifest', answer(404, {}), 'HTTP 404'],
  ])('refuses %s', async (_name, fetcher, message) => {
    await expect(fetchReleaseManifest(fetcher, 'https://dl.example/')).rejects.toThrow(message);
  });

  it('asks past every cache', async () => {
    let asked: [string, RequestInit] | null = null;
    await fetchReleaseManifest(async (url, init) => {
      asked = [url, init];
      return new Response('{"version":"1.0.0"}');
    }, 'https://dl.example/');
    expect(asked![0]).toMatch(/^https:\/\/dl\.example\/manifest\.json\?t=\d+$/);
    expect(asked![1].cache).toBe('no-store');
  });
});

describe('update checks', () => {
  afterEach(() => localStorage.clear());
  const deps = (
    over: Partial<UpdateCheckDeps> & { manifest?: object },
  ): Partial<UpdateCheckDeps> => ({
    hostKind: () => 'desktop',
    appVersion: async () => '0.6.0',
    fetchManifest: async () => ({
      version: '0.6.1',
      windows: { file: 'setup.exe' },
      ...over.manifest,
    }),
    log: () => {},
    ...over,
  });

  it.each([
    ['a browser asks nothing', deps({ hostKind: () => null }), null],
    ['the same version', deps({ manifest: { version: '0.6.0' } }), null],
    ['a newer one with a package', deps({}), '0.6.1'],
    ['a newer one without a package', deps({ manifest: { windows: {} } }), null],
    [
      'a failing manifest',
      deps({ fetchManifest: async () => Promise.reject(new Error('HTTP 500')) }),
      null,
    ],
    ['no running version', deps({ appVersion: async () => null }), null],
  ])('the notice: %s', async (_name, d, latest) => {
    const notice = await checkForUpdateNotice(d);
    expect(notice?.latest ?? null).toBe(latest);
  });

  it('a browser never fetches the manifest', async () => {
    let fetched = false;
    await checkForUpdateNotice({
      hostKind: () => null,
      fetchManifest: async () => {
        fetched = true;
        return { version: '9.9.9' };
      },
    });
    expect(fetched).toBe(false);
  });

  it('a dismissal lasts for its version only', async () => {
    dismissUpdate('0.6.1');
    expect(isUpdateDismissed('0.6.1')).toBe(true);
    expect(await checkForUpdateNotice(deps({}))).toBeNull();
    const next = await checkForUpdateNotice(deps({ manifest: { version: '0.6.2' } }));
    expect(next?.latest).toBe('0.6.2');
    // The explicit check ignores dismissals.
    expect((await checkForUpdate(deps({}))).status).toBe('newer');
  });

  it.each([
    ['newer', deps({}), 'newer'],
    ['latest', deps({ manifest: { version: '0.6.0' } }), 'latest'],
    [
      'an unsafe package name does not count',
      deps({ manifest: { windows: { file: '../x.exe' } } }),
      'latest',
    ],
    ['a browser', deps({ hostKind: () => null }), 'failed'],
    [
      'an invalid manifest',
      deps({ fetchManifest: async () => Promise.reject(new Error('invalid manifest')) }),
      'failed',
    ],
  ])('the explicit check: %s', async (_name, d, status) => {
    expect((await checkForUpdate(d)).status).toBe(status);
  });
});

describe('user agents', () => {
  const chrome =
    'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/131.0 Safari/537.36';
  it.each([
    [chrome, true, 'windows'],
    ['Mozilla/5.0 (Linux; Android 14) Chrome/131.0 Mobile Safari/537.36', false, 'android'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) Version/17 Safari/605', false, 'apple'],
    [`${chrome} MicroMessenger/8.0`, false, 'windows'],
    ['Mozilla/5.0 (X11; Linux x86_64) Chrome/131.0 OPR/115', false, 'other'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605 (KHTML, like Gecko)', false, 'other'],
  ])('%s', (ua, desktopChromium, platform) => {
    expect(isDesktopChromium(ua)).toBe(desktopChromium);
    expect(uaPlatform(ua)).toBe(platform);
  });
});
