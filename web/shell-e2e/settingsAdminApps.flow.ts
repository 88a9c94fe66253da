// The Admin and Apps tabs in the shell, whose page origin is the local app:
// the invite link still points at the server, and the Apps tab shows the
// running app's version and checks for updates against the served release.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
const releases = mkdtempSync(join(tmpdir(), 'pennory-releases-'));
const ada = { email: 'ada@example.com', password: 'ada-secret-1', name: 'Ada', admin: true };

beforeAll(async () => {
  writeFileSync(
    join(releases, 'manifest.json'),
    JSON.stringify({
      version: '99.0.0',
      notes_en: ['Faster search'],
      windows: { file: 'Pennory-Setup-99.0.0.exe', bytes: 52_428_800 },
    }),
  );
  h = await startHarness({ serveArgs: ['--downloads', releases] });
  await h.addUser(ada);
});
afterAll(async () => {
  await h?.stop();
  rmSync(releases, { recursive: true, force: true });
});

it.each(['en', 'zh'] as const)('admin and apps tabs in %s', async (lang) => {
  const page = await h.newPage({ lang, width: 1100 });
  await h.signIn(page, ada.email, ada.password);
  await page.goto(`${h.appUrl}#/settings/admin`);
  await page.locator('.admin-section .segmented').waitFor();
  await page.locator('.admin-user__name').waitFor();
  if (lang === 'en') {
    await page.getByRole('button', { name: 'New invite code' }).first().click();
    await page.getByRole('button', { name: 'Create', exact: true }).click();
    const url = page.locator('.admin-created__url');
    await url.waitFor();
    expect(await url.textContent()).toMatch(
      new RegExp(`^${h.origin.replace(/\./g, '\\.')}/#/register\\?invite=[A-Z0-9]+$`),
    );
    await page.getByRole('button', { name: 'Done' }).click();
  }
  await page.screenshot('settings-admin');

  await page.goto(`${h.appUrl}#/settings/clients`);
  const block = page.locator('.clients-shell');
  await expect.poll(() => block.textContent()).toMatch(/0\.6\.0/);
  await page.locator('.clients-shell button').click();
  await expect.poll(() => page.locator('.clients-shell__status').textContent()).toContain('99.0.0');
  await page.screenshot('settings-clients');
  await page.close();
});
