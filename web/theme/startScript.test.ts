// The theme half of the page's inline start script replays what the engine
// cached, before any module loads.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { beforeEach, describe, expect, it, vi } from 'vitest';

const html = readFileSync(resolve(import.meta.dirname, '../index.html'), 'utf8');
const script = /<script>([\s\S]*?)<\/script>/.exec(html)?.[1] ?? '';
const head =
  '<meta name="theme-color" content="#f7f8f9" media="(prefers-color-scheme: light)">' +
  '<meta name="theme-color" content="#1b1d21" media="(prefers-color-scheme: dark)">';

const run = () => new Function(script)();
const runtimeStyles = () => document.head.querySelectorAll('style#theme-runtime');
const metas = () =>
  [...document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]')].map((m) => m.content);

beforeEach(() => {
  localStorage.clear();
  document.head.innerHTML = head;
  document.documentElement.removeAttribute('data-theme');
  vi.unstubAllGlobals();
});

/** Lets the engine cache a look, then clears the page as a reload would. */
async function cacheFromEngine(mode: 'light' | 'dark' | 'system') {
  vi.resetModules();
  const engine = await import('./engine');
  engine.setPersonalTheme({ schema: 1, id: 'personal', name: '我的偏好', base: 'soft' });
  engine.setMode(mode);
  const css = localStorage.getItem('note.theme.css');
  document.head.innerHTML = head;
  document.documentElement.removeAttribute('data-theme');
  return css;
}

describe('first-paint script', () => {
  it('paints nothing of its own without a cache', () => {
    run();
    expect(runtimeStyles()).toHaveLength(0);
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
    expect(metas()).toEqual(['#f7f8f9', '#1b1d21']);
  });

  it.each<['light' | 'dark' | 'system', string | null, string[]]>([
    ['system', null, ['#eceef2', '#121316']],
    ['dark', 'dark', ['#121316', '#121316']],
    ['light', 'light', ['#eceef2', '#eceef2']],
  ])('replays the engine cache in %s mode', async (mode, attribute, colours) => {
    const css = await cacheFromEngine(mode);
    run();
    expect(runtimeStyles()).toHaveLength(1);
    expect(runtimeStyles()[0]!.textContent).toBe(css);
    expect(document.documentElement.getAttribute('data-theme')).toBe(attribute);
    expect(metas()).toEqual(colours);
  });

  it('leaves the element for the engine, which never adds a second one', async () => {
    await cacheFromEngine('dark');
    run();
    vi.resetModules();
    const engine = await import('./engine');
    engine.startTheme();
    engine.setPersonalTheme(null);
    expect(runtimeStyles()).toHaveLength(1);
    expect(runtimeStyles()[0]!.textContent).toBe(engine.resolveSafely(null, null).css);
  });

  it.each([
    ':root{--bg:red}body{background:url(https://example.com/x)}',
    "@import 'https://example.com/x.css';",
    ':root{width:expression(alert(1))}',
    '</style><script>alert(1)</script>',
    ':root{--bg:\\72 ed}',
  ])('refuses cached text the engine never writes: %s', (css) => {
    localStorage.setItem('note.theme.css', css);
    run();
    expect(runtimeStyles()).toHaveLength(0);
  });

  it('ignores chrome colours that are not colours, and swallows broken values', () => {
    localStorage.setItem('note.theme.chrome', JSON.stringify({ light: 'red;', dark: '#000000' }));
    localStorage.setItem('note.themeMode', 'sepia');
    run();
    expect(metas()).toEqual(['#f7f8f9', '#000000']);
    expect(document.documentElement.hasAttribute('data-theme')).toBe(false);
    localStorage.setItem('note.theme.chrome', '{broken');
    expect(run).not.toThrow();
  });
});
