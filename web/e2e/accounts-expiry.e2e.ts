// Expired verification and reset links, on a server whose links live for one
// second.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { seriousA11yViolations, startHarness, type Harness } from './harness';
import { nextMailToken } from './accountsMail';

let h: Harness;

beforeAll(async () => {
  h = await startHarness({
    registration: 'open',
    serveArgs: ['--verify-ttl', '1', '--reset-ttl', '1'],
  });
});
afterAll(() => h?.stop());

// Long enough for a one-second link to be past its end on any clock rounding.
const outliveLink = () => new Promise((r) => setTimeout(r, 2200));

it('offers a new verification mail for an expired link', async () => {
  const email = 'gail@example.com';
  expect(
    (await h.api('POST', '/auth/register', { email, password: 'gail-secret-1' })).status,
  ).toBeLessThan(300);
  const token = await nextMailToken(h, email, 'verify', new Set());
  await outliveLink();

  const page = await h.newPage({ lang: 'en' });
  await page.goto(`${h.appUrl}#/verify?token=${token}`);
  await page.getByText('Verification link expired').waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);

  const field = page.getByLabel('Email you signed up with');
  const send = page.getByRole('button', { name: 'Resend' });
  expect(await send.isDisabled()).toBe(true);
  await field.fill(email);
  await send.click();
  await page.getByText("If this email is registered and not yet verified, we've sent").waitFor();
  await page.getByRole('button', { name: /^\d+s$/ }).waitFor();
  await nextMailToken(h, email, 'verify', new Set([token]));
});

it('shows an expired reset link and leads to a new request', async () => {
  const email = 'hank@example.com';
  await h.addUser({ email, password: 'hank-secret-1' });
  expect((await h.api('POST', '/auth/forgot-password', { email })).status).toBeLessThan(300);
  const token = await nextMailToken(h, email, 'reset', new Set());
  await outliveLink();

  const page = await h.newPage({ lang: 'en' });
  await page.goto(`${h.appUrl}#/reset?token=${token}`);
  await page.getByLabel('New password').fill('hank-secret-2');
  await page.getByLabel('Confirm password').fill('hank-secret-2');
  await page.getByRole('button', { name: 'Set password' }).click();
  await page.getByText('Reset link expired').waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await page.getByRole('link', { name: 'Get a new reset link' }).click();
  await page.getByRole('heading', { name: 'Forgot password' }).waitFor();
  // The old password still works: nothing was changed.
  expect(await h.apiToken(email, 'hank-secret-1')).toBeTruthy();
});
