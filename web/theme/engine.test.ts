// The engine in a page: one style element rewritten only on change, the
// attributes and metas, the cache, and answers that arrive too late.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ThemeDocument } from './document';

type Engine = typeof import('./engine');
type Session = typeof import('../core/session');

const API = 'https://notes.example/api/v1';
const personal: ThemeDocument = {
  schema: 1,
  id: 'personal',
  name: '我的偏好',
  base: 'paper',
  colors: { light: { accent: '#b4442c' } },
};
const site: ThemeDocument = { schema: 1, id: 'site', name: 'Team', base: 'soft' };

interface Pending {
  url: string;
  auth: string | null;
  answer(status: number, body: unknown): void;
}
let pending: Pending[] = [];
let darkListeners: (() => void)[] = [];
let prefersDark = false;

function fakeFetch(url: string, init: RequestInit = {}) {
  const headers = (init.headers ?? {}) as Record<string, string>;
  return new Promise<Response>((resolve) => {
    pending.push({
      url,
      auth: headers.Authorization ?? null,
      answer: (status, body) => resolve(new Response(JSON.stringify(body), { status })),
    });
  });
}

/** Answers the oldest open request to a path, then lets the engine run. */
async function answer(path: string, status: number, body: unknown): Promise<void> {
  const index = pending.findIndex((p) => p.url.endsWith(path));
  if (index < 0) throw new Error(`no request to ${path}`);
  const [request] = pending.splice(index, 1);
  request!.answer(status, body);
  await vi.waitFor(() => Promise.resolve());
  await new Promise((r) => setTimeout(r, 0));
}

async function load(): Promise<{ engine: Engine; session: Session }> {
  vi.resetModules();
  const session = await import('../core/session');
  const engine = await import('./engine');
  return { engine, session };
}

const style = () => document.head.querySelectorAll('style#theme-runtime');
const metas = () =>
  [...document.querySelectorAll<HTMLMetaElement>('meta[name="theme-color"]')].map((m) => m.content);

beforeEach(() => {
  pending = [];
  darkListeners = [];
  prefersDark = false;
  localStorage.clear();
  localStorage.setItem('note.baseUrl', API);
  document.head.innerHTML =
    '<meta name="theme-color" content="#f7f8f9" media="(prefers-color-scheme: light)">' +
    '<meta name="theme-color" content="#1b1d21" media="(prefers-color-scheme: dark)">';
  document.documentElement.removeAttribute('data-theme');
  document.documentElement.removeAttribute('data-base');
  vi.stubGlobal('fetch', fakeFetch);
  vi.stubGlobal('matchMedia', (query: string) => ({
    get matches() {
      return query.includes('dark') && prefersDark;
    },
    addEventListener: (_: string, listener: () => void) => darkListeners.push(listener),
  }));
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('applying', () => {
  it('reuses the style element of the first-paint script and rewrites it only on change', async () => {
    const early = document.createElement('style');
    early.id = 'theme-runtime';
    early.textContent = 'cached';
    document.head.appendChild(early);
    const { engine } = await load();
    engine.startTheme();
    expect(style()).toHaveLength(1);
    expect(style()[0]).toBe(early);
    expect(early.textContent).toBe(engine.resolveSafely(null, null).css);

    let writes = 0;
    new MutationObserver((records) => (writes += records.length)).observe(early, {
      childList: true,
      characterData: true,
      subtree: true,
    });
    engine.setMode('dark');
    engine.setSiteTheme(null);
    await Promise.resolve();
    expect(writes).toBe(0);
    engine.setPersonalTheme(personal);
    await Promise.resolve();
    expect(writes).toBeGreaterThan(0);
    expect(style()).toHaveLength(1);
  });

  it('sets the root attributes, metas and the cache', async () => {
    const { engine } = await load();
    engine.startTheme();
    engine.setPersonalTheme(personal);
    const state = engine.themeState.getSnapshot();
    const root = document.documentElement;
    expect(root.getAttribute('data-base')).toBe('paper');
    expect(root.hasAttribute('data-theme')).toBe(false);
    expect(metas()).toEqual(['#f3f1eb', '#f3f1eb']);

    engine.setMode('dark');
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(localStorage.getItem('note.themeMode')).toBe('dark');
    expect(metas()).toEqual(['#181715', '#181715']);
    engine.setMode('system');
    expect(localStorage.getItem('note.themeMode')).toBeNull();

    expect(localStorage.getItem('note.theme.css')).toBe(engine.resolveSafely(null, personal).css);
    expect(JSON.parse(localStorage.getItem('note.theme.layers')!)).toEqual({
      site: null,
      personal,
    });
    expect(JSON.parse(localStorage.getItem('note.theme.chrome')!)).toEqual({
      light: state.resolved.colors.light.panel,
      dark: state.resolved.colors.dark.panel,
    });
  });

  it('follows the system scheme in the metas without touching the CSS', async () => {
    const { engine } = await load();
    engine.startTheme();
    const css = style()[0]!.textContent;
    expect(engine.themeState.getSnapshot().scheme).toBe('light');
    prefersDark = true;
    for (const listener of darkListeners) listener();
    expect(engine.themeState.getSnapshot().scheme).toBe('dark');
    expect(metas()).toEqual(['#1b1d21', '#1b1d21']);
    expect(style()[0]!.textContent).toBe(css);
  });
});

describe('documents entering the engine', () => {
  const hostile = { ...site, colors: { light: { mark: '#fff;} body{display:none}' } } };

  it('drops invalid cached layers and an unreadable cache', async () => {
    localStorage.setItem(
      'note.theme.layers',
      JSON.stringify({ site: hostile, personal: { ...personal, density: 'cosy' } }),
    );
    localStorage.setItem('note.themeMode', 'sepia');
    const { engine } = await load();
    expect(engine.themeState.getSnapshot()).toMatchObject({
      site: null,
      personal: null,
      mode: 'system',
    });
    localStorage.setItem('note.theme.layers', '{not json');
    expect((await load()).engine.themeState.getSnapshot().site).toBeNull();
  });

  it('keeps valid cached layers', async () => {
    localStorage.setItem('note.theme.layers', JSON.stringify({ site, personal }));
    const { engine } = await load();
    expect(engine.themeState.getSnapshot().resolved.base).toBe('paper');
  });

  it('treats an invalid site answer as no site theme', async () => {
    const { engine } = await load();
    engine.startTheme();
    await answer('/theme', 200, { site: hostile });
    expect(engine.themeState.getSnapshot().site).toBeNull();
    expect(style()[0]!.textContent).not.toContain('display:none');
  });
});

describe('answers that come too late', () => {
  it('applies only the last server asked for its site theme', async () => {
    const { engine } = await load();
    const first = engine.loadSiteTheme('https://a.example/api/v1');
    const second = engine.loadSiteTheme('https://b.example/api/v1');
    await answer('b.example/api/v1/theme', 200, { site });
    await answer('a.example/api/v1/theme', 200, { site: { ...site, name: 'A' } });
    await Promise.all([first, second]);
    expect(engine.themeState.getSnapshot().site?.name).toBe('Team');
  });

  it('drops a personal theme that arrives after sign-out', async () => {
    const { engine, session } = await load();
    session.saveSession(API, 'token-ann');
    const loading = engine.loadPersonalTheme();
    session.clearSession();
    engine.clearPersonalTheme();
    await answer('/prefs', 200, { theme: personal });
    await loading;
    expect(engine.themeState.getSnapshot().personal).toBeNull();
  });

  it("drops one user's theme arriving after another signed in", async () => {
    const { engine, session } = await load();
    session.saveSession(API, 'token-ann');
    const ann = engine.loadPersonalTheme();
    session.saveSession(API, 'token-bob');
    await answer('/prefs', 200, { theme: personal });
    await ann;
    expect(engine.themeState.getSnapshot().personal).toBeNull();
  });

  it('clears the personal theme when a request answers 401', async () => {
    const { engine, session } = await load();
    engine.startTheme();
    session.saveSession(API, 'token-ann');
    engine.setPersonalTheme(personal);
    const loading = engine.loadPersonalTheme();
    await answer('/prefs', 401, { error: { code: 'unauthorized', message: 'expired' } });
    await loading;
    expect(engine.themeState.getSnapshot().personal).toBeNull();
    expect(document.documentElement.getAttribute('data-base')).toBe('crisp');
  });

  it('reloads the site theme when signing in to another server than the one shown', async () => {
    const { engine, session } = await load();
    const preview = engine.loadSiteTheme('https://other.example/api/v1');
    await answer('other.example/api/v1/theme', 200, { site });
    await preview;
    session.saveSession(API, 'token-ann');
    const loading = engine.loadPersonalTheme();
    expect(pending.map((p) => p.url)).toEqual([`${API}/theme`, `${API}/prefs`]);
    await answer(`${API}/theme`, 200, { site: null });
    await answer('/prefs', 200, { theme: null });
    await loading;
    expect(engine.themeState.getSnapshot().site).toBeNull();
  });
});
