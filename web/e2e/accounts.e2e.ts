// Registration, e-mail verification, password reset and the account tab,
// against the real notes server with its mail folder.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { seriousA11yViolations, startHarness, type Harness } from './harness';
import { mailedTokens, nextMailToken } from './accountsMail';

let h: Harness;
const ADMIN = { email: 'admin@example.com', password: 'admin-secret-1', name: 'Admin' };
const ANN = { email: 'ann@example.com', password: 'ann-secret-1', name: 'Ann' };

beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
  await h.addUser({ ...ADMIN, admin: true });
  await h.addUser(ANN);
});
afterAll(() => h?.stop());

async function open(page: Page, fragment: string) {
  await page.goto(`${h.appUrl}#${fragment}`);
}

async function expectAccessible(page: Page) {
  expect(await seriousA11yViolations(page)).toEqual([]);
}

describe('registration and verification', () => {
  it('registers in open mode, verifies by the mailed link and signs in', async () => {
    const page = await h.newPage({ lang: 'en' });
    await open(page, '/register');
    await expect
      .poll(() => page.getByRole('heading', { level: 1 }).textContent())
      .toBe('Sign up for Pennory');
    await expectAccessible(page);

    // Everything wrong at once: every error shows, the e-mail gets the focus.
    await page.getByLabel('Email', { exact: true }).fill('bob@');
    await page.getByLabel('Password', { exact: true }).fill('abc');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByText('Enter a valid email', { exact: false }).waitFor();
    await page.getByText("Your password doesn't meet the requirements below.").waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('reg-email');

    const seen = mailedTokens(h, 'verify');
    await page.getByLabel('Email', { exact: true }).fill('bob@example.com');
    await page.getByLabel('Password', { exact: true }).fill('bob-secret-1');
    await page.getByLabel(/Display name/).fill('Bob');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByRole('heading', { name: "You're signed up" }).waitFor();
    await page.getByText('We sent a verification link to').waitFor();
    await page.getByRole('button', { name: /Resend in \d+s/ }).waitFor();
    await expectAccessible(page);

    const token = await nextMailToken(h, 'bob@example.com', 'verify', seen);
    let verifyCalls = 0;
    page.on('request', (r) => {
      if (r.url().endsWith('/auth/verify-email')) verifyCalls++;
    });
    await open(page, `/verify?token=${token}`);
    await page.getByText('Email verified').waitFor();
    await expectAccessible(page);
    expect(verifyCalls).toBe(1);

    // The same link again in this browser session: still fine, no request.
    await page.reload();
    await page.getByText('Email verified').waitFor();
    expect(verifyCalls).toBe(1);

    // A fresh browser session has no memory of it: the used link is invalid.
    const other = await h.newPage({ lang: 'en' });
    await open(other, `/verify?token=${token}`);
    await other.getByText('Invalid verification link').waitFor();
    await other.getByText('This link may have been used already').waitFor();
    await other.getByLabel('Email you signed up with').waitFor();
    await expectAccessible(other);

    await page.getByRole('link', { name: 'Sign in', exact: true }).click();
    await h.signIn(page, 'bob@example.com', 'bob-secret-1');
    await expect.poll(() => page.locator('nav').first().textContent()).toContain('Bob');
  });

  it('shows the missing-details state for a link without a token', async () => {
    const page = await h.newPage({ lang: 'en' });
    await open(page, '/verify');
    await page.getByText('This link is missing verification details.').waitFor();
    await open(page, '/reset');
    await page.getByText('This link is missing reset details.').waitFor();
    await page.getByRole('link', { name: 'Get a new reset link' }).waitFor();
  });

  it('registers with an invite code from an invite link', async () => {
    const admin = await h.apiToken(ADMIN.email, ADMIN.password);
    expect((await h.api('PUT', '/admin/settings', { registration: 'invite' }, admin)).status).toBe(
      200,
    );
    const invite = await h.api<{ code: string }>(
      'POST',
      '/admin/invites',
      { max_uses: 1, expires_in_days: 7 },
      admin,
    );
    expect(invite.status).toBeLessThan(300);
    const code = invite.data.code;

    const page = await h.newPage({ lang: 'en' });
    // An empty code in invite mode is refused in place, with the focus on it.
    await open(page, '/register');
    await page.getByText('You need an invite code to sign up here.').waitFor();
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByText('Enter your invite code.').waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('reg-invite');

    // A wrong code: only the code's error, the typed values stay.
    await page.getByLabel('Invite code').fill('wrongcode123');
    await expect.poll(() => page.getByLabel('Invite code').inputValue()).toBe('WRONGCODE123');
    await page.getByLabel('Email', { exact: true }).fill('cleo@example.com');
    await page.getByLabel('Password', { exact: true }).fill('cleo-secret-1');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByText('This invite code is invalid, used up, or expired.').waitFor();
    expect(await page.getByLabel('Email', { exact: true }).inputValue()).toBe('cleo@example.com');

    // The link's code arrives in lower case and is shown and sent in capitals.
    await open(page, `/register?invite=${code.toLowerCase()}`);
    await expect.poll(() => page.getByLabel('Invite code').inputValue()).toBe(code.toUpperCase());
    await page.getByText('Filled in from your invite link.').waitFor();
    await expectAccessible(page);
    await page.getByLabel('Email', { exact: true }).fill('cleo@example.com');
    await page.getByLabel('Password', { exact: true }).fill('cleo-secret-1');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    await page.getByRole('heading', { name: "You're signed up" }).waitFor();
    await nextMailToken(h, 'cleo@example.com', 'verify', new Set());

    expect((await h.api('PUT', '/admin/settings', { registration: 'open' }, admin)).status).toBe(
      200,
    );
  });
});

describe('password reset', () => {
  it('resets by the mailed link, signs in with the new password, and refuses the used link', async () => {
    await h.addUser({ email: 'dora@example.com', password: 'dora-secret-1' });
    const page = await h.newPage({ lang: 'en' });
    await open(page, '/forgot');
    await expectAccessible(page);
    const seen = mailedTokens(h, 'reset');
    await page.getByLabel('Email', { exact: true }).fill('dora@example.com');
    await page.getByRole('button', { name: 'Send reset email' }).click();
    await page.getByText("has an account, we've sent a password reset link").waitFor();
    await page.getByRole('button', { name: /Resend in \d+s/ }).waitFor();
    await expectAccessible(page);

    const token = await nextMailToken(h, 'dora@example.com', 'reset', seen);
    await open(page, `/reset?token=${token}`);
    await page.getByRole('heading', { name: 'Set a new password' }).waitFor();
    await expectAccessible(page);
    await page.getByLabel('New password').fill('dora-secret-2');
    await page.getByLabel('Confirm password').fill('dora-secret-3');
    await page.getByRole('button', { name: 'Set password' }).click();
    await page.getByText("Passwords don't match.").waitFor();
    await page.getByLabel('Confirm password').fill('dora-secret-2');
    await page.getByRole('button', { name: 'Set password' }).click();
    await page.getByText('Password reset', { exact: true }).waitFor();
    await expectAccessible(page);

    await page.getByRole('link', { name: 'Sign in with new password' }).click();
    await h.signIn(page, 'dora@example.com', 'dora-secret-2');

    // The link works once: opened again, the server refuses it.
    const again = await h.newPage({ lang: 'en' });
    await open(again, `/reset?token=${token}`);
    await again.getByLabel('New password').fill('dora-secret-4');
    await again.getByLabel('Confirm password').fill('dora-secret-4');
    await again.getByRole('button', { name: 'Set password' }).click();
    await again.getByText('Invalid reset link').waitFor();
    await again.getByText('This link has already been used').waitFor();
  });

  it('ends the session on this device after a reset while signed in', async () => {
    await h.addUser({ email: 'eve@example.com', password: 'eve-secret-1' });
    const page = await h.newPage({ lang: 'en' });
    await h.signIn(page, 'eve@example.com', 'eve-secret-1');
    const seen = mailedTokens(h, 'reset');
    expect(
      (await h.api('POST', '/auth/forgot-password', { email: 'eve@example.com' })).status,
    ).toBeLessThan(300);
    const token = await nextMailToken(h, 'eve@example.com', 'reset', seen);
    await open(page, `/reset?token=${token}`);
    await page.getByLabel('New password').fill('eve-secret-2');
    await page.getByLabel('Confirm password').fill('eve-secret-2');
    await page.getByRole('button', { name: 'Set password' }).click();
    await page.getByText('Password reset', { exact: true }).waitFor();
    expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
    await page.getByRole('link', { name: 'Sign in with new password' }).click();
    await page.locator('input[autocomplete="current-password"]').waitFor();
  });
});

describe('account tab', () => {
  it('renames with the sidebar following, changes the password, and signs out', async () => {
    await h.addUser({ email: 'finn@example.com', password: 'finn-secret-1', name: 'Finn' });
    const page = await h.newPage({ lang: 'en' });
    await h.signIn(page, 'finn@example.com', 'finn-secret-1');
    await open(page, '/settings/admin');
    // Not an administrator: the admin tab is neither listed nor shown.
    await page.getByRole('heading', { name: 'Account', level: 2 }).waitFor();
    const tabs = page.getByRole('navigation', { name: 'Settings sections' });
    expect(await tabs.getByRole('link').allTextContents()).toEqual([
      'Account',
      'Appearance',
      'API tokens',
      'Apps',
      'About',
    ]);
    await page.getByRole('meter', { name: 'Image storage used' }).waitFor();
    await page.getByText(/0 B of .* used · 0 images/).waitFor();
    await expectAccessible(page);

    const name = page.getByLabel('Display name');
    const save = page.getByRole('button', { name: 'Save', exact: true });
    expect(await save.isDisabled()).toBe(true);
    await name.fill('Finnegan');
    await save.click();
    await page.getByText('Display name saved').waitFor();
    const sidebar = page.getByRole('navigation', { name: 'Main navigation' }).first();
    await expect.poll(() => sidebar.textContent()).toContain('Finnegan');
    expect(await save.isDisabled()).toBe(true);

    await page.getByRole('button', { name: 'Change password' }).click();
    const dialog = page.getByRole('dialog', { name: 'Change password' });
    await dialog.waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('settings-password-current');
    await expectAccessible(page);
    await dialog.getByLabel('Current password').fill('not-my-password');
    await dialog.getByLabel('New password').fill('abc');
    await dialog.getByRole('button', { name: 'Save new password' }).click();
    await dialog.getByText("The new password doesn't meet the rules below yet.").waitFor();
    await dialog.getByLabel('New password').fill('finn-secret-2');
    await dialog.getByRole('button', { name: 'Save new password' }).click();
    await dialog.getByText('Current password is incorrect.').waitFor();
    expect(await dialog.getByLabel('New password').inputValue()).toBe('finn-secret-2');
    await dialog.getByLabel('Current password').fill('finn-secret-1');
    await dialog.getByRole('button', { name: 'Save new password' }).click();
    await page
      .getByText(
        'Password changed. Other devices have been signed out and API tokens no longer work.',
      )
      .waitFor();
    await dialog.waitFor({ state: 'hidden' });
    expect(await h.apiToken('finn@example.com', 'finn-secret-2')).toBeTruthy();

    // From here on the server offers single sign-on; signing out must not
    // send the sign-in screen there by itself.
    await page.route('**/api/v1/auth/config', async (route) => {
      const answer = await route.fetch();
      const config = { ...(await answer.json()), sso_url: `${h.origin}/sso-start` };
      await route.fulfill({ response: answer, json: config });
    });
    await page.getByRole('button', { name: 'Sign out' }).click();
    const confirm = page.getByRole('dialog', { name: 'Sign out?' });
    await confirm.getByText('finn@example.com').waitFor();
    await expectAccessible(page);
    await confirm.getByRole('button', { name: 'Sign out' }).click();
    await page.getByRole('link', { name: 'Sign in with SSO' }).waitFor();
    expect(await page.evaluate(() => location.hash)).toBe('#/login');
    expect(await page.evaluate(() => sessionStorage.getItem('note.sso.manual'))).toBe('1');
    expect(await page.evaluate(() => localStorage.getItem('note.token'))).toBeNull();
  });

  it('shows the account tab in Chinese without serious accessibility problems', async () => {
    const page = await h.newPage({ lang: 'zh' });
    await h.signIn(page, ADMIN.email, ADMIN.password);
    await open(page, '/settings');
    await page.getByRole('heading', { name: '账号', level: 2 }).waitFor();
    await page.getByText('管理员', { exact: true }).first().waitFor();
    await page.getByRole('link', { name: '管理' }).waitFor();
    await expectAccessible(page);
  });
});
