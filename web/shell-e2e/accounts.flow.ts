// Account flows in the shell: registration with the mailed verification link,
// then the account tab (rename, password change) and signing out.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { mailedTokens, nextMailToken } from '../e2e/accountsMail';
import { startHarness, type Harness } from './harness';

let h: Harness;
beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
});
afterAll(() => h?.stop());

it('registers, verifies by the mailed link and signs in', async () => {
  const page = await h.newPage({ lang: 'en' });
  await page.goto(`${h.appUrl}#/register`);
  await expect
    .poll(() => page.getByRole('heading', { level: 1 }).textContent())
    .toBe('Sign up for Pennory');
  await page.getByLabel('Password', { exact: true }).fill('abc');
  await page.getByRole('button', { name: 'Sign up', exact: true }).click();
  await page.getByText("Your password doesn't meet the requirements below.").waitFor();
  expect(await page.evaluate(() => document.activeElement?.id)).toBe('reg-email');

  const seen = mailedTokens(h, 'verify');
  await page.getByLabel('Email', { exact: true }).fill('bob@example.com');
  await page.getByLabel('Password', { exact: true }).fill('bob-secret-1');
  await page.getByLabel(/Display name/).fill('Bob');
  await page.getByRole('button', { name: 'Sign up', exact: true }).click();
  await page.getByRole('heading', { name: "You're signed up" }).waitFor();
  await page.screenshot('register-done');

  const token = await nextMailToken(h, 'bob@example.com', 'verify', seen);
  await page.goto(`${h.appUrl}#/verify?token=${token}`);
  await page.getByText('Email verified').waitFor();
  await page.getByRole('link', { name: 'Sign in', exact: true }).click();
  await h.signIn(page, 'bob@example.com', 'bob-secret-1');
  const sidebar = page.getByRole('navigation', { name: 'Main navigation' }).first();
  await expect.poll(() => sidebar.textContent()).toContain('Bob');
  expect(await h.apiToken('bob@example.com', 'bob-secret-1')).toBeTruthy();
  await page.close();
});

it('renames, changes the password and signs out from the account tab', async () => {
  await h.addUser({ email: 'finn@example.com', password: 'finn-secret-1', name: 'Finn' });
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, 'finn@example.com', 'finn-secret-1');
  await page.goto(`${h.appUrl}#/settings`);
  await page.getByRole('heading', { name: 'Account', level: 2 }).waitFor();

  const save = page.getByRole('button', { name: 'Save', exact: true });
  expect(await save.isDisabled()).toBe(true);
  await page.getByLabel('Display name').fill('Finnegan');
  await save.click();
  await page.getByText('Display name saved').waitFor();
  const sidebar = page.getByRole('navigation', { name: 'Main navigation' }).first();
  await expect.poll(() => sidebar.textContent()).toContain('Finnegan');
  const token = await h.apiToken('finn@example.com', 'finn-secret-1');
  const me = await h.api<Record<string, unknown>>('GET', '/me', undefined, token);
  expect(JSON.stringify(me.data)).toContain('Finnegan');

  await page.getByRole('button', { name: 'Change password' }).click();
  const dialog = page.getByRole('dialog', { name: 'Change password' });
  await dialog.waitFor();
  expect(await page.evaluate(() => document.activeElement?.id)).toBe('settings-password-current');
  await page.screenshot('settings-password');
  await dialog.getByLabel('Current password').fill('not-my-password');
  await dialog.getByLabel('New password').fill('finn-secret-2');
  await dialog.getByRole('button', { name: 'Save new password' }).click();
  await dialog.getByText('Current password is incorrect.').waitFor();
  expect(await dialog.getByLabel('New password').inputValue()).toBe('finn-secret-2');
  await dialog.getByLabel('Current password').fill('finn-secret-1');
  await dialog.getByRole('button', { name: 'Save new password' }).click();
  await page.getByText('Password changed. Other devices have been signed out').waitFor();
  await dialog.waitFor({ state: 'hidden' });
  expect(await h.apiToken('finn@example.com', 'finn-secret-2')).toBeTruthy();
  expect((await h.api('GET', '/me', undefined, token)).status).toBe(401);

  await page.getByRole('button', { name: 'Sign out' }).click();
  const confirm = page.getByRole('dialog', { name: 'Sign out?' });
  await confirm.getByText('finn@example.com').waitFor();
  await page.screenshot('sign-out');
  const signedIn = await page.evaluate(() => localStorage.getItem('note.token'));
  await confirm.getByRole('button', { name: 'Sign out' }).click();
  await page.locator('input[autocomplete="current-password"]').waitFor();
  expect(await page.evaluate(() => location.hash)).toBe('#/login');
  expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
  expect((await h.api('GET', '/me', undefined, signedIn ?? '')).status).toBe(401);
});
