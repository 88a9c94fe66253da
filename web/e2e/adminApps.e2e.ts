// The Admin tab (sign-up mode, invites that really let someone register, a
// storage limit the server enforces) and the Apps tab with a served release.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { nextMailToken } from './accountsMail';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
const releases = mkdtempSync(join(tmpdir(), 'pennory-releases-'));
const PUBLIC = 'https://notes.example.test';
const ada = { email: 'ada@example.com', password: 'ada-secret-1', name: 'Ada', admin: true };
const moe = { email: 'moe@example.com', password: 'moe-secret-1', name: 'Moe' };

beforeAll(async () => {
  writeFileSync(
    join(releases, 'manifest.json'),
    JSON.stringify({
      version: '9.9.9',
      released_at: '2026-12-01T08:00:00Z',
      notes: ['更快的搜索'],
      notes_en: ['Faster search'],
      apk: { file: 'pennory-9.9.9.apk', bytes: 31_457_280, sha256: 'ab'.repeat(32) },
      windows: { file: 'Pennory-Setup-9.9.9.exe', bytes: 52_428_800, signed: false },
      extension: { file: '../escape.zip', bytes: 400_000 },
    }),
  );
  // The server's public address differs from the page's: invite links must use it.
  h = await startHarness({ serveArgs: ['--downloads', releases, '--public-url', PUBLIC] });
  await h.addUser(ada);
  await h.addUser(moe);
});
afterAll(async () => {
  await h?.stop();
  rmSync(releases, { recursive: true, force: true });
});

async function openTab(page: Page, who: { email: string; password: string }, tab: string) {
  await h.signIn(page, who.email, who.password);
  await page.goto(`${h.appUrl}#/settings/${tab}`);
}

/** Announces `bytes` for a file upload and answers the status the server gives before reading. */
function announceUpload(token: string, bytes: number): Promise<number> {
  return new Promise((resolve, reject) => {
    const req = request(
      `${h.apiUrl}/files/upload?name=big.bin`,
      {
        method: 'POST',
        headers: { Authorization: `Bearer ${token}`, 'Content-Length': String(bytes) },
      },
      (res) => {
        res.resume();
        resolve(res.statusCode ?? 0);
        req.destroy();
      },
    );
    req.on('error', reject);
    req.write(Buffer.alloc(1024));
  });
}

describe('Admin tab', () => {
  it('opens sign-up by invite, and the invite it creates lets a new user register', async () => {
    const page = await h.newPage({ lang: 'en' });
    await openTab(page, ada, 'admin');
    const mode = page.getByRole('radiogroup', { name: 'Sign-up' });
    await mode.getByRole('radio', { name: 'Invite only' }).click();
    await page.getByText('Sign-up now needs an invite code').waitFor();
    const settings = await h.api<{ registration: string }>(
      'GET',
      '/admin/settings',
      undefined,
      await h.apiToken(ada.email, ada.password),
    );
    expect(settings.data.registration).toBe('invite');

    await page.getByText('No invite codes yet').waitFor();
    await page.getByRole('button', { name: 'New invite code' }).first().click();
    const form = page.getByRole('dialog', { name: 'New invite code' });
    await form.getByLabel('Uses').fill('101');
    expect(await form.getByRole('button', { name: 'Create' }).isDisabled()).toBe(true);
    await form.getByLabel('Uses').fill('1');
    await form.getByLabel(/^Note/).fill('for Kit');
    await form.getByRole('button', { name: 'Create' }).click();
    const created = page.getByRole('dialog', { name: 'Invite code created' });
    const code = ((await created.locator('.admin-created__value').textContent()) ?? '').trim();
    expect(code).toMatch(/^[A-Z0-9]{6,}$/);
    // The server's public address, not this page's origin.
    expect(await created.locator('.admin-created__url').textContent()).toBe(
      `${PUBLIC}/#/register?invite=${code}`,
    );
    await created.getByRole('button', { name: 'Done' }).click();
    const row = page.locator('.admin-row', { hasText: code });
    await row.getByText('for Kit').waitFor();

    const kit = await h.newPage({ lang: 'en' });
    await kit.goto(`${h.appUrl}#/register?invite=${code}`);
    await kit.getByLabel('Email', { exact: true }).fill('kit@example.com');
    await kit.getByLabel('Password', { exact: true }).fill('kit-secret-1');
    await kit.getByRole('button', { name: 'Sign up', exact: true }).click();
    await kit.getByRole('heading', { name: "You're signed up" }).waitFor();
    const token = await nextMailToken(h, 'kit@example.com', 'verify', new Set());
    await kit.goto(`${h.appUrl}#/verify?token=${token}`);
    await kit.getByText('Email verified').waitFor();
    await kit.goto(h.appUrl);
    await h.signIn(kit, 'kit@example.com', 'kit-secret-1');
    await kit.close();

    // Used up now: hidden behind the toggle, dimmed, without actions.
    await page.reload();
    await page.getByText('No active invite codes').waitFor();
    await page.getByRole('button', { name: 'Show 1 inactive code' }).click();
    await row.getByText('Used up').waitFor();
    await row.getByText('1 account signed up with it').click();
    await row.getByText('kit@example.com').waitFor();
    expect(await row.getByRole('button').count()).toBe(0);
    await page.close();
  });

  it('sets a storage limit that the server then enforces', async () => {
    const page = await h.newPage({ lang: 'en' });
    await openTab(page, ada, 'admin');
    await page.getByRole('button', { name: 'Actions for moe@example.com' }).click();
    await page.getByRole('menuitem', { name: 'File storage limit' }).click();
    const dialog = page.getByRole('dialog', { name: 'File storage limit' });
    await dialog.getByLabel('Limit (GB)').fill('0.05');
    await dialog.getByRole('button', { name: 'Save' }).click();
    await dialog.getByText('Enter a number from 0.1 to 16384 (GB).').waitFor();
    await dialog.getByLabel('Limit (GB)').fill('0.1');
    await dialog.getByRole('button', { name: 'Save' }).click();
    await page.getByText('File storage limit updated for moe@example.com').waitFor();
    const moeRow = page.locator('.admin-row', { hasText: 'moe@example.com' });
    await moeRow.getByText(/Files .* of 102 MB \(custom\)/).waitFor();

    const token = await h.apiToken(moe.email, moe.password);
    expect(await announceUpload(token, 120 * 1024 * 1024)).toBe(507);

    // The last active admin can neither be demoted nor disabled.
    await page.getByRole('button', { name: 'Actions for ada@example.com' }).click();
    expect(await page.getByRole('menuitem', { name: 'Remove admin' }).isDisabled()).toBe(true);
    expect(await page.getByRole('menuitem', { name: 'Disable account' }).isDisabled()).toBe(true);
    await page.close();
  });

  it('is neither shown to nor answered for a regular user', async () => {
    const page = await h.newPage({ lang: 'en' });
    await openTab(page, moe, 'admin');
    const nav = page.getByRole('navigation', { name: 'Settings sections' });
    await nav.getByRole('link', { name: 'Apps' }).waitFor();
    expect(await nav.getByRole('link', { name: 'Admin' }).count()).toBe(0);
    expect(await page.getByRole('heading', { name: 'Invite codes' }).count()).toBe(0);
    const token = await h.apiToken(moe.email, moe.password);
    for (const path of ['/admin/users', '/admin/invites', '/admin/settings'])
      expect((await h.api('GET', path, undefined, token)).status).toBe(403);
    await page.close();
  });
});

describe('Apps tab', () => {
  it('shows the served release as cards, heaviest first, and the free cards without it', async () => {
    const page = await h.newPage({ lang: 'en' });
    await openTab(page, moe, 'clients');
    await page.getByText('Latest version 9.9.9, released', { exact: false }).waitFor();
    await page.getByText('Faster search').waitFor();
    // Headless Chromium on Linux: the wide Android card, then the extension that fits.
    const order = () =>
      page
        .locator('.clients-card')
        .evaluateAll((cards) => cards.map((c) => c.getAttribute('data-card')));
    expect(await order()).toEqual(['android', 'extension', 'windows', 'apple']);
    const android = page.locator('[data-card="android"]');
    await android.getByRole('img', { name: /^QR code of the download page: http/ }).waitFor();
    await android.getByText('Android 8.0 or later · 30 MB').waitFor();
    const windows = page.locator('[data-card="windows"]');
    await windows.getByText('Unsigned', { exact: true }).waitFor();
    const installer = windows.getByRole('link', { name: /Download installer/ });
    expect(await installer.getAttribute('href')).toBe('./download/Pennory-Setup-9.9.9.exe');
    expect(await installer.getAttribute('rel')).toBe('noopener noreferrer');
    // An extension entry with a path is no download: only the download page is offered.
    const ext = page.locator('[data-card="extension"]');
    await ext.getByText('Fits this browser').waitFor();
    expect(await ext.getByRole('link', { name: 'Open the download page' }).count()).toBe(1);
    expect(await ext.getByRole('link', { name: /Download extension/ }).count()).toBe(0);
    expect(await page.getByRole('group', { name: 'This app' }).count()).toBe(0);

    // Without a manifest: the banner with the download page, and the cards that need none.
    await page.route('**/download/manifest.json*', (route) => route.abort());
    await page.reload();
    await page.getByText("Couldn't get the latest version info.", { exact: false }).waitFor();
    expect(await order()).toEqual(['extension', 'apple']);
    await page.unroute('**/download/manifest.json*');
    await page.getByRole('button', { name: 'Retry' }).click();
    await expect.poll(order).toEqual(['android', 'extension', 'windows', 'apple']);
    await page.close();
  });
});

describe('both tabs', () => {
  it.each(['zh', 'en'] as const)('are accessible (%s)', async (lang) => {
    const page = await h.newPage({ lang });
    await openTab(page, ada, 'admin');
    await page.locator('.admin-row').first().waitFor();
    await page.locator('.admin-section .segmented').waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.goto(`${h.appUrl}#/settings/clients`);
    await page.locator('.clients-qr').waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.close();
  });
});
