import { describe, expect, it, vi } from 'vitest';
import { openAddress, type OpenerDeps } from './openAddress';

function deps(appHost: boolean, externalAnswer = true) {
  const calls: string[] = [];
  const d: OpenerDeps = {
    isAppHost: () => appHost,
    openExternal: vi.fn(async (url: string) => {
      calls.push(`external ${url}`);
      return externalAnswer;
    }),
    openWindow: (url) => calls.push(`window ${url}`),
    clickLink: (url, newWindow) => calls.push(`link ${newWindow ? 'new' : 'same'} ${url}`),
    resolve: (url) => new URL(url, 'https://notes.example/').href,
  };
  return { d, calls };
}

describe('openAddress', () => {
  it.each([
    [
      'browser download: same window',
      false,
      true,
      '/m/f1?sig=x',
      {},
      ['link same https://notes.example/m/f1?sig=x'],
    ],
    [
      'browser PDF: new window',
      false,
      true,
      '/m/f1',
      { newWindow: true },
      ['link new https://notes.example/m/f1'],
    ],
    ['shell: system browser', true, true, '/m/f1', {}, ['external https://notes.example/m/f1']],
    [
      'app host that cannot open outside: new window',
      true,
      false,
      'https://cdn.example/f',
      {},
      ['external https://cdn.example/f', 'window https://cdn.example/f'],
    ],
  ] as const)('%s', async (_, appHost, answer, url, options, expected) => {
    const { d, calls } = deps(appHost, answer);
    await expect(openAddress(url, options, d)).resolves.toBe(true);
    expect(calls).toEqual(expected);
  });

  it.each([
    'javascript:alert(1)',
    ' JavaScript:alert(document.cookie)',
    'data:text/html,<b>x</b>',
    'file:///etc/passwd',
  ])('refuses %s in every host', async (url) => {
    for (const appHost of [false, true]) {
      const { d, calls } = deps(appHost);
      await expect(openAddress(url, {}, d)).resolves.toBe(false);
      expect(calls).toEqual([]);
    }
  });
});
