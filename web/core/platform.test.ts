import { afterEach, describe, expect, it, vi } from 'vitest';

type Win = Record<string, unknown>;
const win = window as unknown as Win;

// The mobile-bridge library decides its platform when first evaluated, so each
// host gets a fresh module graph.
async function loadIn(
  host: 'shell' | 'android' | 'browser' | 'shell-without-bridge',
  invoke = vi.fn(),
) {
  vi.resetModules();
  delete win.Capacitor;
  delete win.CapacitorCustomPlatform;
  delete win.androidBridge;
  delete win.__PENNORY_SHELL__;
  if (host === 'shell') {
    win.CapacitorCustomPlatform = Object.freeze({ name: 'linux' });
    win.__PENNORY_SHELL__ = { invoke };
  } else if (host === 'android') {
    win.androidBridge = { postMessage() {} };
  } else if (host === 'shell-without-bridge') {
    win.__PENNORY_SHELL__ = {}; // present, but no invoke
  }
  return { platform: await import('./platform'), invoke };
}

afterEach(() => {
  delete win.CapacitorCustomPlatform;
  delete win.androidBridge;
  delete win.__PENNORY_SHELL__;
  vi.restoreAllMocks();
});

describe('host predicates', () => {
  it.each([
    [
      'shell',
      {
        isNative: true,
        hasShellBridge: true,
        inAppShell: true,
        isAppHost: true,
        hostKind: 'desktop',
        deviceName: 'linux',
      },
    ],
    [
      'android',
      {
        isNative: true,
        hasShellBridge: false,
        inAppShell: true,
        isAppHost: true,
        hostKind: 'android',
        deviceName: 'android',
      },
    ],
    [
      'browser',
      {
        isNative: false,
        hasShellBridge: false,
        inAppShell: false,
        isAppHost: false,
        hostKind: null,
        deviceName: 'web',
      },
    ],
    [
      'shell-without-bridge',
      {
        isNative: false,
        hasShellBridge: false,
        inAppShell: true,
        isAppHost: false,
        hostKind: null,
        deviceName: 'web',
      },
    ],
  ] as const)('%s', async (host, expected) => {
    const { platform } = await loadIn(host);
    expect({
      isNative: platform.isNative(),
      hasShellBridge: platform.hasShellBridge(),
      inAppShell: platform.inAppShell(),
      isAppHost: platform.isAppHost(),
      hostKind: platform.hostKind(),
      deviceName: platform.deviceName(),
    }).toEqual(expected);
  });

  it('a bridge on a Windows browser user agent is desktop even with an unknown platform name', async () => {
    vi.resetModules();
    delete win.Capacitor;
    win.__PENNORY_SHELL__ = { invoke: vi.fn() };
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64)',
    );
    const platform = await import('./platform');
    expect(platform.hostKind()).toBe('desktop');
    expect(platform.deviceName()).toBe('web');
  });

  it('no plugin counts as available in the shell or a browser', async () => {
    for (const host of ['shell', 'browser'] as const) {
      const { platform } = await loadIn(host);
      for (const name of [
        'App',
        'AppUpdate',
        'ShareReceiver',
        'FileShare',
        'CapacitorHttp',
        'SystemBars',
      ]) {
        expect(platform.pluginAvailable(name), `${host} ${name}`).toBe(false);
      }
    }
  });
});

describe('shell calls', () => {
  it('appVersion answers the shell version, and none for a non-string or a failure', async () => {
    const { platform, invoke } = await loadIn('shell');
    invoke.mockResolvedValueOnce('0.6.0');
    expect(await platform.appVersion('desktop')).toBe('0.6.0');
    expect(invoke).toHaveBeenCalledWith('app_version', {});
    invoke.mockResolvedValueOnce({ v: 1 });
    expect(await platform.appVersion('desktop')).toBeNull();
    invoke.mockRejectedValueOnce('denied');
    expect(await platform.appVersion('desktop')).toBeNull();
  });

  it('openExternal navigates when the shell refuses open_url', async () => {
    const { platform, invoke } = await loadIn('shell');
    invoke.mockRejectedValue('Command open_url not allowed');
    const assign = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ ...window.location, assign });
    expect(await platform.openExternal('desktop', 'https://example.com/x')).toBe(true);
    expect(invoke).toHaveBeenCalledWith('open_url', { url: 'https://example.com/x' });
    expect(assign).toHaveBeenCalledWith('https://example.com/x');
  });

  it('openExternal never navigates to a non-web address', async () => {
    const { platform, invoke } = await loadIn('shell');
    invoke.mockRejectedValue('refused');
    const assign = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ ...window.location, assign });
    expect(await platform.openExternal('desktop', 'javascript:alert(1)')).toBe(true);
    expect(invoke).not.toHaveBeenCalled();
    expect(assign).not.toHaveBeenCalled();
  });

  it.each([
    ['android kind', 'android', 'android'],
    ['browser without kind', 'browser', null],
  ] as const)('openExternal answers false for %s without side effects', async (_n, host, kind) => {
    const { platform } = await loadIn(host);
    const assign = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ ...window.location, assign });
    expect(await platform.openExternal(kind, 'https://example.com')).toBe(false);
    expect(assign).not.toHaveBeenCalled();
  });

  it('every load of the localisation module tells the shell its language', async () => {
    const invoke = vi.fn().mockResolvedValue(null);
    await loadIn('shell', invoke);
    await import('../i18n/core');
    await loadIn('shell', invoke);
    await import('../i18n/core');
    expect(invoke.mock.calls.filter(([c]) => c === 'set_ui_lang')).toEqual([
      ['set_ui_lang', { lang: 'en' }],
      ['set_ui_lang', { lang: 'en' }],
    ]);
  });

  it('a shell that rejects or throws on set_ui_lang does not stop the module', async () => {
    const invoke = vi.fn(() => {
      throw new Error('boom');
    });
    await loadIn('shell', invoke);
    await expect(import('../i18n/core')).resolves.toBeDefined();
  });
});

describe('product pages', () => {
  it.each([
    ['/note/', '', true],
    ['/note/index.html', '#/', true],
    ['/x/note/', '#', true],
    ['/note/', '#/inbox', false],
    ['/app/', '', false],
    ['/note/other.html', '', false],
  ])('bare landing path %s%s → %s in a browser', async (pathname, hash, expected) => {
    await loadIn('browser');
    const pages = await import('./productPages');
    expect(pages.isBareLandingPath({ pathname, hash })).toBe(expected);
  });

  it('addresses depend on the host; the language sub-path follows the UI (English here)', async () => {
    await loadIn('browser');
    let pages = await import('./productPages');
    expect(pages.downloadBase()).toBe('./download/');
    expect(pages.downloadPageUrl('android')).toBe('./download/en/android');
    expect(pages.sitePageUrl()).toBe('./site/en/');
    expect(pages.absoluteDownloadPageUrl()).toMatch(/^https?:\/\/.+\/note\/download\/en\/$/);

    await loadIn('shell');
    pages = await import('./productPages');
    expect(pages.downloadBase()).toMatch(/^https?:\/\/.+\/note\/download\/$/);
    expect(pages.sitePageUrl()).toMatch(/^https?:\/\/.+\/note\/site\/en\/$/);
    expect(pages.isBareLandingPath({ pathname: '/note/', hash: '' })).toBe(false);
  });
});
