// Sign-in in the shell: a wrong password first, then the right one, against
// the real server through the packed UI's content-security policy.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
const ann = { email: 'ann@example.com', password: 'correct horse', name: 'Ann Lee' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
});
afterAll(() => h?.stop());

it('refuses a wrong password, then signs in and keeps the session', async () => {
  const page = await h.newPage({ lang: 'zh' });
  const email = page.locator('input[autocomplete="username"]');
  const password = page.locator('input[autocomplete="current-password"]');
  await email.fill(ann.email);
  await password.fill('wrong password');
  await page.locator('form button[type="submit"]').click();
  await expect
    .poll(() => page.getByRole('alert').allTextContents())
    .toContain('邮箱或密码不正确，请重新输入');
  expect(await email.inputValue()).toBe(ann.email);
  await expect
    .poll(() =>
      page.evaluate(() => {
        const el = document.activeElement as HTMLInputElement | null;
        return el ? [el.autocomplete, el.selectionStart, el.selectionEnd] : null;
      }),
    )
    .toEqual(['current-password', 0, 'wrong password'.length]);
  expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
  await page.screenshot('signin-wrong-password');

  await h.signIn(page, ann.email, ann.password);
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/inbox');
  expect(await page.evaluate(() => localStorage.getItem('note.baseUrl'))).toBe(h.apiUrl);
  const token = await page.evaluate(() => localStorage.getItem('note.token'));
  const me = await h.api<{ email: string }>('GET', '/me', undefined, token ?? '');
  expect(me).toMatchObject({ status: 200, data: { email: ann.email } });
  await page.screenshot('inbox');
});
