// The API tokens and About tabs against the real server, and the update banner
// that a plain browser never shows, even with a newer release published.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
const releases = mkdtempSync(join(tmpdir(), 'pennory-releases-'));
const tia = { email: 'tia@example.com', password: 'tia-secret-1', name: 'Tia' };

beforeAll(async () => {
  writeFileSync(
    join(releases, 'manifest.json'),
    JSON.stringify({ version: '9.9.9', windows: { file: 'Pennory-Setup-9.9.9.exe' } }),
  );
  h = await startHarness({ serveArgs: ['--downloads', releases] });
  await h.addUser(tia);
});
afterAll(async () => {
  await h?.stop();
  rmSync(releases, { recursive: true, force: true });
});

async function openTab(page: Page, tab: string) {
  await h.signIn(page, tia.email, tia.password);
  await page.goto(`${h.appUrl}#/settings/${tab}`);
}

describe('API tokens', () => {
  it('creates a read-only token whose secret shows once and whose scopes hold, then revokes it', async () => {
    const page = await h.newPage({ lang: 'en' });
    await openTab(page, 'tokens');
    const newToken = page.getByRole('button', { name: 'New token' }).first();
    const form = page.getByRole('dialog', { name: 'New API token' });
    // Closing the form gives the focus back to the button that opened it.
    await newToken.click();
    await form.waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => newToken.evaluate((el) => el === document.activeElement)).toBe(true);
    await newToken.click();
    await form.getByLabel('Name').fill('   ');
    await form.getByRole('button', { name: 'Create token' }).click();
    await form.getByText('Give the token a name you', { exact: false }).waitFor();
    await form.getByLabel('Name').fill('Script on the NAS');
    await form.getByRole('checkbox', { name: /Log usage/ }).uncheck();
    await form.getByRole('button', { name: 'Create token' }).click();

    const secretDialog = page.getByRole('dialog', { name: 'Token created' });
    await secretDialog.waitFor();
    const secret = (await secretDialog.locator('.token-secret__value').textContent()) ?? '';
    expect(secret.length).toBeGreaterThan(20);
    // Not dismissible before the acknowledgement, not even by leaving Settings.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+k');
    await expect.poll(() => page.evaluate(() => location.hash)).not.toContain('settings');
    expect(await secretDialog.isVisible()).toBe(true);
    expect(await secretDialog.getByRole('button', { name: 'Done' }).isDisabled()).toBe(true);
    await secretDialog.getByLabel("I've copied and saved the token").check();
    await secretDialog.getByRole('button', { name: 'Done' }).click();
    await expect.poll(() => secretDialog.count()).toBe(0);

    // The scopes hold on the server: read yes, write no.
    expect((await h.api('GET', '/notes', undefined, secret)).status).toBe(200);
    expect((await h.api('POST', '/notes', { title: 'x', body_md: 'y' }, secret)).status).toBe(403);

    // After a reload the list shows the token, never its secret.
    await page.goto(`${h.appUrl}#/settings/tokens`);
    await page.reload();
    const row = page.locator('.token-row', { hasText: 'Script on the NAS' });
    await row.waitFor();
    expect(await page.content()).not.toContain(secret);
    expect(await row.locator('.chip').allTextContents()).toEqual(['Read']);

    await row.getByRole('button', { name: 'Revoke “Script on the NAS”' }).click();
    const confirm = page.getByRole('dialog', { name: 'Revoke this token?' });
    await confirm.getByRole('button', { name: 'Revoke' }).click();
    await expect.poll(() => row.count()).toBe(0);
    expect((await h.api('GET', '/notes', undefined, secret)).status).toBe(401);
    await page.close();
  });

  it.each(['zh', 'en'] as const)('the tokens and about tabs are accessible (%s)', async (lang) => {
    const page = await h.newPage({ lang });
    await openTab(page, 'tokens');
    await page.locator('.token-guide').waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.goto(`${h.appUrl}#/settings/about`);
    await page.locator('.settings-about__server').waitFor();
    expect(await page.locator('.settings-about__server').textContent()).toBe(h.apiUrl);
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.close();
  });
});

describe('update notices in a browser', () => {
  it('shows no banner and asks for no manifest while a newer release is published', async () => {
    const page = await h.newPage({ lang: 'en' });
    const manifestRequests: string[] = [];
    page.on('request', (r) => {
      if (r.url().includes('manifest.json')) manifestRequests.push(r.url());
    });
    await h.signIn(page, tia.email, tia.password);
    // The notice check would run 1.5 s after the banner mounts.
    await page.waitForTimeout(2500);
    expect(await page.locator('.update-banner').count()).toBe(0);
    expect(manifestRequests).toEqual([]);
    // The release folder itself is served at the download location.
    const manifest = await page.evaluate(() =>
      fetch('./download/manifest.json').then((r) => r.status),
    );
    expect(manifest).toBe(200);
    await page.close();
  });
});
