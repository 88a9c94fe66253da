import { describe, expect, it } from 'vitest';
import type { ReleaseManifest } from '../../updates/releaseManifest';
import {
  appleWebUrl,
  orderedCards,
  releaseDate,
  shownBytes,
  windowsOs,
  type CardContext,
} from './clientCards';
import { qrRuns } from './qrRuns';

const full: ReleaseManifest = {
  version: '1.2.0',
  apk: { file: 'pennory.apk' },
  windows: { file: 'Pennory-Setup.exe' },
  extension: { file: 'clipper.zip' },
};

const browser = (device: CardContext['device'], extra: Partial<CardContext> = {}): CardContext => ({
  manifest: full,
  appHost: false,
  hostKind: null,
  device,
  desktopChromium: false,
  platform: 'web',
  ...extra,
});

describe('card order and visibility', () => {
  it.each<[string, CardContext, string[]]>([
    [
      'desktop Chrome on Windows',
      browser('windows', { desktopChromium: true }),
      ['android', 'windows', 'extension', 'apple'],
    ],
    [
      'desktop Chrome on Linux',
      browser('other', { desktopChromium: true }),
      ['android', 'extension', 'windows', 'apple'],
    ],
    ['Safari on a Mac', browser('apple'), ['android', 'apple', 'windows', 'extension']],
    ['an Android phone', browser('android'), ['android', 'windows', 'apple', 'extension']],
    [
      'the desktop shell',
      browser('other', { appHost: true, hostKind: 'desktop' }),
      ['android', 'windows', 'apple', 'extension'],
    ],
    [
      'the Android app',
      browser('android', { appHost: true, hostKind: 'android' }),
      ['android', 'windows', 'apple', 'extension'],
    ],
    [
      'no manifest',
      browser('windows', { manifest: null, desktopChromium: true }),
      ['extension', 'apple'],
    ],
    [
      'entries with unsafe or missing file names',
      browser('windows', {
        manifest: { version: '1', apk: { file: '../x.apk' }, windows: { file: 'a/b.exe' } },
      }),
      ['apple', 'extension'],
    ],
    [
      'a Linux entry in the shell on Linux, no Windows one',
      browser('other', {
        appHost: true,
        hostKind: 'desktop',
        platform: 'linux',
        manifest: { version: '1', linux: { file: 'pennory.deb' } },
      }),
      ['windows', 'apple', 'extension'],
    ],
  ])('%s', (_name, ctx, expected) => {
    expect(orderedCards(ctx)).toEqual(expected);
  });

  it('a Linux entry is not a Windows installer elsewhere', () => {
    const ctx = browser('windows', { manifest: { version: '1', linux: { file: 'pennory.deb' } } });
    expect(orderedCards(ctx)).not.toContain('windows');
  });
});

describe('texts from the manifest', () => {
  it.each([
    ['Windows 10 or later', 'en', 'Windows 10 or later'],
    ['Windows 10 及以上', 'en', null],
    ['Windows 10 及以上', 'zh', 'Windows 10 及以上'],
    [undefined, 'zh', null],
    ['  ', 'en', null],
  ] as const)('os %j in %s → %j', (minOs, lang, expected) => {
    expect(windowsOs(minOs, lang)).toBe(expected);
  });

  it.each([
    [52_428_800, 52_428_800],
    [10, 1024],
    [0, null],
    [-5, null],
    ['1000', null],
    [undefined, null],
  ])('bytes %j → %j', (bytes, expected) => {
    expect(shownBytes(bytes)).toBe(expected);
  });

  it.each([
    ['2026-12-01T08:00:00Z', { text: '2026-12-01', isDate: true }],
    ['2026-12-01', { text: '2026-12-01', isDate: true }],
    ['December 2026', { text: 'December 2', isDate: false }],
    ['', null],
    [42, null],
  ])('released_at %j → %j', (value, expected) => {
    expect(releaseDate(value)).toEqual(expected);
  });

  it.each([
    [false, 'https://app.example.org/', 'http://127.0.0.1:8780/note/'],
    [true, 'https://app.example.org/', 'https://app.example.org/'],
    [true, 'http://app.example.org/', 'https://product.example/note/'],
    [true, undefined, 'https://product.example/note/'],
  ])('Apple web app in an app host %s with web_url %j', (appHost, webUrl, expected) => {
    const manifest = { version: '1', web_url: webUrl };
    const page = { origin: 'http://127.0.0.1:8780', pathname: '/note/' };
    expect(appleWebUrl({ manifest, appHost }, 'https://product.example/note/', page)).toBe(
      expected,
    );
  });
});

describe('QR code', () => {
  it('draws runs inside a four-module quiet zone, the size growing with the text', () => {
    const short = qrRuns('https://a.example/');
    // A QR symbol is 17 + 4 × version modules wide.
    expect((short.size - 8 - 17) % 4).toBe(0);
    for (const [x, y, w] of short.runs) {
      expect(x).toBeGreaterThanOrEqual(4);
      expect(y).toBeGreaterThanOrEqual(4);
      expect(x + w).toBeLessThanOrEqual(short.size - 4);
    }
    // The finder pattern's top row: seven dark modules in one run at the corner.
    expect(short.runs).toContainEqual([4, 4, 7]);
    expect(qrRuns(`https://a.example/${'x'.repeat(120)}`).size).toBeGreaterThan(short.size);
  });
});
