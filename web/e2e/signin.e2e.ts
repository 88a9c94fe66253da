// Sign-in against the real server: success, wrong password, unreachable
// server, expired session with return to the same path, language switch, and
// accessibility of the sign-in screen and the frame in both languages.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
const ann = { email: 'ann@example.com', password: 'correct horse', name: 'Ann Lee' };

beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
  await h.addUser(ann);
});
afterAll(() => h?.stop());

const emailField = (p: Page) => p.locator('input[autocomplete="username"]');
const passwordField = (p: Page) => p.locator('input[autocomplete="current-password"]');
const submit = (p: Page) => p.locator('form button[type="submit"]');

describe('sign-in screen', () => {
  it.each(['zh', 'en'] as const)('has no serious accessibility problems (%s)', async (lang) => {
    const page = await h.newPage({ lang });
    await page.goto(h.appUrl);
    await emailField(page).waitFor();
    expect(await page.evaluate(() => document.documentElement.lang)).toBe(
      lang === 'en' ? 'en' : 'zh-CN',
    );
    expect(await seriousA11yViolations(page)).toEqual([]);
  });

  it('rejects a wrong password, keeps the e-mail and selects the password', async () => {
    const page = await h.newPage({ lang: 'zh' });
    await page.goto(h.appUrl);
    await emailField(page).fill(ann.email);
    await passwordField(page).fill('wrong password');
    await submit(page).click();
    await expect
      .poll(() => page.getByRole('alert').allTextContents())
      .toContain('邮箱或密码不正确，请重新输入');
    expect(await emailField(page).inputValue()).toBe(ann.email);
    await expect
      .poll(() =>
        page.evaluate(() => {
          const el = document.activeElement as HTMLInputElement | null;
          return el ? [el.autocomplete, el.selectionStart, el.selectionEnd] : null;
        }),
      )
      .toEqual(['current-password', 0, 'wrong password'.length]);
    expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
  });

  it('Tab goes from the e-mail straight to the password', async () => {
    const page = await h.newPage({ lang: 'en' });
    await page.goto(h.appUrl);
    await emailField(page).focus();
    await page.keyboard.press('Tab');
    expect(
      await page.evaluate(() => (document.activeElement as HTMLInputElement).autocomplete),
    ).toBe('current-password');
  });

  it('reports an unreachable server under the opened server field', async () => {
    const page = await h.newPage({ lang: 'en' });
    await page.goto(h.appUrl);
    await page.getByText('Advanced').click();
    const server = page.getByLabel('Server address');
    await server.fill('http://127.0.0.1:9/api/v1');
    await emailField(page).fill(ann.email);
    await passwordField(page).fill(ann.password);
    await submit(page).click();
    await expect
      .poll(() => page.getByRole('alert').allTextContents())
      .toContain("Can't reach this server. Check your connection or the server address.");
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute('type')))
      .toBe('url');
  });

  it('switches the language, remembering it across reloads', async () => {
    const page = await h.newPage({ lang: 'zh' });
    await page.goto(h.appUrl);
    await expect.poll(() => submit(page).textContent()).toContain('登录');
    // The current language: stored and shared, but no reload.
    await page.evaluate(() => ((window as unknown as { marker: number }).marker = 1));
    await page.getByRole('radio', { name: '中文' }).click();
    await expect.poll(() => page.evaluate(() => document.cookie)).toContain('kvl_lang=zh');
    expect(await page.evaluate(() => (window as unknown as { marker?: number }).marker)).toBe(1);
    await page.getByRole('radio', { name: 'English' }).click();
    await page.waitForFunction(() => document.documentElement.lang === 'en');
    await expect.poll(() => submit(page).textContent()).toContain('Sign in');
    expect(await page.evaluate(() => localStorage.getItem('note.lang'))).toBe('en');
    expect(await page.evaluate(() => document.cookie)).toContain('kvl_lang=en');
    expect(await page.getByRole('radio', { name: 'English' }).getAttribute('aria-checked')).toBe(
      'true',
    );
    await page.reload();
    await expect.poll(() => submit(page).textContent()).toContain('Sign in');
  });
});

describe('signed in', () => {
  it('signs in, lands on the inbox and stores the session', async () => {
    const page = await h.newPage({ lang: 'en' });
    await page.goto(h.appUrl);
    await h.signIn(page, ann.email, ann.password);
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/inbox');
    expect(await page.evaluate(() => localStorage.getItem('note.lastEmail'))).toBe(ann.email);
    expect(await page.evaluate(() => localStorage.getItem('note.baseUrl'))).toBe(h.apiUrl);
    const inbox = page.getByRole('link', { name: /^Inbox/ }).first();
    expect(await inbox.getAttribute('aria-current')).toBe('page');
  });

  it.each(['zh', 'en'] as const)(
    'the frame has no serious accessibility problems (%s)',
    async (lang) => {
      const page = await h.newPage({ lang });
      await h.signIn(page, ann.email, ann.password);
      expect(await seriousA11yViolations(page)).toEqual([]);
    },
  );

  it('a single-sign-on hand-over cookie signs in once and is deleted', async () => {
    const token = await h.apiToken(ann.email, ann.password);
    const me = await h.api<{ email: string }>('GET', '/me', undefined, token);
    const value = Buffer.from(
      JSON.stringify({ token, scopes: 'read,write', user: me.data }),
    ).toString('base64url');
    const page = await h.newPage({ lang: 'en' });
    await page.context().addCookies([{ name: 'note_sso', value, url: h.appUrl }]);
    await page.goto(h.appUrl);
    await page.locator('#main').waitFor();
    expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBe(token);
    expect(await page.evaluate(() => localStorage.getItem('note.baseUrl'))).toBe(h.apiUrl);
    expect((await page.context().cookies()).map((c) => c.name)).not.toContain('note_sso');
  });

  it('an expired session returns to sign-in with the banner, then to the same path', async () => {
    const page = await h.newPage({ lang: 'en' });
    await h.signIn(page, ann.email, ann.password);
    await page.evaluate(() => (location.hash = '#/inbox/n-42'));
    const token = await page.evaluate(() => localStorage.getItem('note.token'));
    expect(token).toBeTruthy();
    // Revoke the token on the server, then let the UI make its next request.
    const revoked = await h.api('POST', '/auth/logout', undefined, token ?? '');
    expect(revoked.status).toBeLessThan(300);
    await page.reload();
    await page.getByText('Your session has expired. Sign in again.').waitFor();
    expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
    expect(await emailField(page).inputValue()).toBe(ann.email);
    await passwordField(page).fill(ann.password);
    await submit(page).click();
    await page.locator('#main').waitFor();
    expect(await page.evaluate(() => location.hash)).toBe('#/inbox/n-42');
  });
});
