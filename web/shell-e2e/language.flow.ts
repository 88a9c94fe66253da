// The UI language in the shell: taken from LANG even though this machine's C
// library lacks the named locale (the shell falls back to C.UTF-8 for the C
// library and keeps the language), then switched on the sign-in screen.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
beforeAll(async () => {
  h = await startHarness();
});
afterAll(() => h?.stop());

const submit = 'form button[type="submit"]';

it.each([
  ['zh', 'zh-CN', 'zh-CN', '登录'],
  ['en', 'en-US', 'en', 'Sign in'],
] as const)('LANG for %s keeps the UI in that language', async (lang, browser, html, label) => {
  const page = await h.newPage({ lang });
  expect(await page.evaluate(() => navigator.language)).toBe(browser);
  expect(await page.evaluate(() => document.documentElement.lang)).toBe(html);
  await expect.poll(() => page.locator(submit).textContent()).toContain(label);
  await page.close();
});

it('switches the language, reloading once and remembering it', async () => {
  const page = await h.newPage({ lang: 'zh' });
  await expect.poll(() => page.locator(submit).textContent()).toContain('登录');
  await page.getByRole('radio', { name: 'English' }).click();
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  await expect.poll(() => page.locator(submit).textContent()).toContain('Sign in');
  expect(await page.evaluate(() => localStorage.getItem('note.lang'))).toBe('en');
  expect(await page.getByRole('radio', { name: 'English' }).getAttribute('aria-checked')).toBe(
    'true',
  );
  await page.reload();
  await expect.poll(() => page.locator(submit).textContent()).toContain('Sign in');
  await page.getByRole('radio', { name: '中文' }).click();
  await page.waitForFunction(() => document.documentElement.lang === 'zh-CN');
  await expect.poll(() => page.locator(submit).textContent()).toContain('登录');
});
