// What a newcomer meets first, in real Chromium against the real server: the
// sign-in form's server check, accessible names, language radio group, focus
// colours and the settings tab row on a phone-sized window.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { mailedTokens, nextMailToken } from './accountsMail';
import { startHarness, type Harness } from './harness';

let h: Harness;
const kim = { email: 'kim@example.com', password: 'kim-secret-1', name: 'Kim' };

beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
  await h.addUser(kim);
});
afterAll(() => h?.stop());

const emailField = (p: Page) => p.locator('input[autocomplete="username"]');
const passwordField = (p: Page) => p.locator('input[autocomplete="current-password"]');

async function openSignIn(lang: 'zh' | 'en', width = 1280): Promise<Page> {
  const page = await h.newPage({ lang, width });
  await page.goto(h.appUrl);
  await emailField(page).waitFor();
  return page;
}

describe('sign-in form', () => {
  it('refuses a server address with spaces before sending anything', async () => {
    const page = await openSignIn('en');
    const requests: string[] = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.getByText('Advanced', { exact: true }).click();
    await page.getByLabel('Server address').fill('ht tp://bad host');
    await emailField(page).fill(kim.email);
    await passwordField(page).fill(kim.password);
    await page.getByRole('button', { name: 'Sign in', exact: true }).click();
    await expect
      .poll(() => page.getByRole('alert').allTextContents())
      .toContainEqual(expect.stringContaining("That server address isn't valid."));
    expect(requests.filter((url) => !url.startsWith(h.origin))).toEqual([]);
    expect(requests.filter((url) => url.includes('/auth/login'))).toEqual([]);
    await page.close();
  });

  it('names the sign-in button without its key hint', async () => {
    const page = await openSignIn('zh');
    // Exact: "登录 回车" would not match.
    await page.getByRole('button', { name: '登录', exact: true }).waitFor();
    await page.close();
  });

  it('keeps the danger colour on an invalid field while it has the focus', async () => {
    const page = await openSignIn('en');
    await emailField(page).fill('not an address');
    await passwordField(page).fill('x');
    await page.getByRole('button', { name: 'Sign in', exact: true }).click();
    await emailField(page).focus();
    await expect.poll(() => emailField(page).getAttribute('aria-invalid')).toBe('true');
    const [outline, border] = await emailField(page).evaluate((el) => {
      const style = getComputedStyle(el);
      return [style.outlineColor, style.borderTopColor];
    });
    expect(outline).toBe(border);
    await page.close();
  });
});

describe('language switcher', () => {
  it('is one Tab stop, and an arrow key chooses the other language', async () => {
    const page = await openSignIn('zh');
    const radios = page.getByRole('radio');
    expect(await radios.count()).toBe(2);
    expect(
      await radios.evaluateAll((els) => els.map((el) => (el as HTMLElement).tabIndex)),
    ).toEqual([0, -1]);
    await page.getByRole('radio', { name: '中文' }).focus();
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => page.evaluate(() => document.documentElement.lang)).toBe('en');
    await page.getByRole('radio', { name: 'English', checked: true }).waitFor();
    await page.close();
  });
});

describe('settings on a phone-sized window', () => {
  it('shows every tab label whole', async () => {
    const page = await h.newPage({ lang: 'en', width: 400, height: 800 });
    await h.signIn(page, kim.email, kim.password);
    await page.goto(`${h.appUrl}#/settings/account`);
    const tabs = page.locator('.settings__tab');
    await tabs.first().waitFor();
    const cut = await tabs.evaluateAll((els) =>
      els
        .filter((el) => {
          const box = el.getBoundingClientRect();
          return el.scrollWidth > el.clientWidth || box.right > window.innerWidth || box.left < 0;
        })
        .map((el) => el.textContent),
    );
    expect(cut).toEqual([]);
    await page.close();
  });
});

describe('two tabs of one browser', () => {
  it('a sign-out in one tab signs the other out at once, without the expiry banner', async () => {
    const first = await h.newPage({ lang: 'en' });
    await h.signIn(first, kim.email, kim.password);
    const second = await first.context().newPage();
    await second.goto(`${h.appUrl}#/settings/account`);
    await second.locator('#main').waitFor();

    await first.goto(`${h.appUrl}#/settings/account`);
    await first.getByRole('button', { name: 'Sign out' }).click();
    await first
      .getByRole('dialog', { name: 'Sign out?' })
      .getByRole('button', { name: 'Sign out' })
      .click();

    await emailField(second).waitFor();
    expect(await second.getByText('Your session has expired').count()).toBe(0);
    await expect.poll(() => second.evaluate(() => location.hash)).toBe('#/login');
    await first.close();
  });
});

describe('a language change reloads the page', () => {
  it('keeps the typed e-mail and server on sign-in, never the password, and shows the error again', async () => {
    const page = await openSignIn('en');
    await emailField(page).fill('kim@');
    await passwordField(page).fill('typed secret');
    await page.getByRole('button', { name: 'Sign in', exact: true }).click();
    await page.getByText('Enter a valid email', { exact: false }).waitFor();
    await page.getByRole('radio', { name: '中文' }).click();
    await page.getByText('邮箱格式不正确', { exact: false }).waitFor();
    expect(await emailField(page).inputValue()).toBe('kim@');
    expect(await passwordField(page).inputValue()).toBe('');
    expect(await page.evaluate(() => sessionStorage.getItem('note.langCarry'))).toBeNull();
    await page.close();
  });

  it('shows a refused sign-in again in the new language', async () => {
    const page = await openSignIn('zh');
    await emailField(page).fill(kim.email);
    await passwordField(page).fill('wrong password');
    await page.getByRole('button', { name: '登录', exact: true }).click();
    await page.getByText('邮箱或密码不正确，请重新输入').waitFor();
    await page.getByRole('radio', { name: 'English' }).click();
    await page.getByText('Incorrect email or password. Try again.').waitFor();
    expect(await emailField(page).inputValue()).toBe(kim.email);
    await page.close();
  });

  it('keeps the registration form and its errors, then the finished registration across a reload', async () => {
    const page = await h.newPage({ lang: 'en' });
    await page.goto(`${h.appUrl}#/register`);
    await page.getByLabel('Email', { exact: true }).fill('lee@example');
    await page.getByLabel('Display name').fill('Lee');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByText('Enter a valid email', { exact: false }).waitFor();
    await page.getByRole('radio', { name: '中文' }).click();
    await page.getByText('邮箱格式不正确', { exact: false }).waitFor();
    expect(await page.getByLabel('邮箱', { exact: true }).inputValue()).toBe('lee@example');
    expect(await page.getByLabel('昵称').inputValue()).toBe('Lee');

    await page.getByLabel('邮箱', { exact: true }).fill('lee@example.com');
    await page.getByLabel('密码', { exact: true }).fill('lee-secret-1');
    await page.getByRole('button', { name: '注册', exact: true }).click();
    await page.getByText('注册成功').waitFor();
    await page.reload();
    await page.getByText('注册成功').waitFor();
    await page.getByText('lee@example.com').first().waitFor();
    await page.close();
  });

  it('keeps the sent reset mail and the finished reset across a reload, without the used token', async () => {
    await h.addUser({ email: 'noa@example.com', password: 'noa-secret-1' });
    const page = await h.newPage({ lang: 'en' });
    await page.goto(`${h.appUrl}#/forgot`);
    const seen = mailedTokens(h, 'reset');
    await page.getByLabel('Email', { exact: true }).fill('noa@example.com');
    await page.getByRole('button', { name: 'Send reset email' }).click();
    await page.getByText("has an account, we've sent a password reset link").waitFor();
    await page.reload();
    await page.getByText("has an account, we've sent a password reset link").waitFor();

    const token = await nextMailToken(h, 'noa@example.com', 'reset', seen);
    await page.goto(`${h.appUrl}#/reset?token=${token}`);
    await page.getByLabel('New password').fill('noa-secret-2');
    await page.getByLabel('Confirm password').fill('noa-secret-2');
    await page.getByRole('button', { name: 'Set password' }).click();
    await page.getByText('Password reset', { exact: true }).waitFor();
    expect(await page.evaluate(() => location.hash)).toBe('#/reset');
    await page.reload();
    await page.getByText('Password reset', { exact: true }).waitFor();
    expect(await page.getByLabel('New password').count()).toBe(0);
    await page.close();
  });
});
