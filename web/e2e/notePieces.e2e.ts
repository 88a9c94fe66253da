// The shared note pieces in real Chromium against the real server, with real
// uploaded images (the server makes the previews): list rows with thumbnails,
// the lightbox by keyboard, the original download, the move dialog over nested
// folders, and hostile bodies that must not run anything. The fixture page is
// served by Vite's dev server.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startFixtureServer, type FixtureServer } from './fixtureServer';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

const webRoot = resolve(import.meta.dirname, '..');
const samples = resolve(webRoot, '../server/media/testdata');
let vite: FixtureServer;
let h: Harness;
let fixture: string;
let token: string;
let noteId: string;
let spaceId: string;
const folders: Record<string, string> = {};
const eve = { email: 'eve@example.com', password: 'eve-password', name: 'Eve' };

async function uploadSample(file: string, name: string, note: string): Promise<void> {
  const form = new FormData();
  form.append('file', new Blob([readFileSync(join(samples, file))]), name);
  form.append('note_id', note);
  const answer = await fetch(`${h.apiUrl}/attachments`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  expect(answer.status).toBe(201);
}

async function create(body: Record<string, unknown>): Promise<string> {
  const made = await h.api<{ id: string }>('POST', '/notes', { body_md: '', ...body }, token);
  expect(made.status).toBe(201);
  return made.data.id;
}

beforeAll(async () => {
  vite = await startFixtureServer('notePieces.html');
  fixture = vite.url;

  h = await startHarness();
  await h.addUser(eve);
  token = await h.apiToken(eve.email, eve.password);
  noteId = await create({
    kind: 'memo',
    title: 'Trip photos',
    tags: ['travel', 'photos', 'family', 'summer', '2026'],
    status: 'inbox',
    client_id: 'e-1',
  });
  await uploadSample('sample.png', 'scan.final.png', noteId);
  await uploadSample('sample.jpg', 'harbour.jpg', noteId);
  await uploadSample('sample.heic', 'IMG_0001.HEIC', noteId);
  await uploadSample('sample.webp', 'fourth.webp', noteId);
  await create({
    kind: 'clip',
    title: '',
    body_md: 'An untitled clip',
    status: 'inbox',
    client_id: 'e-2',
  });
  await create({
    kind: 'doc',
    title: 'Plan',
    body_md: 'Plan',
    tags: ['work'],
    status: 'inbox',
    client_id: 'e-3',
  });

  const space = await h.api<{ id: string }>('POST', '/spaces', { name: 'Archive' }, token);
  spaceId = space.data.id;
  await h.api('POST', '/spaces', { name: 'Empty' }, token);
  const folder = async (title: string, parent: string | null) =>
    (folders[title] = await create({
      kind: 'folder',
      title,
      status: 'filed',
      space_id: spaceId,
      parent_id: parent,
      client_id: `f-${title}`,
    }));
  await folder('Years', null);
  await folder('2025', folders.Years ?? null);
  await folder('Summer', folders['2025'] ?? null);
  await folder('Recipes', null);
}, 120_000);

afterAll(async () => {
  await h?.stop();
  await vite?.close();
});

async function open(lang: 'zh' | 'en', extra = ''): Promise<Page> {
  const page = await h.newPage({ lang, width: 1000, height: 800 });
  const query = new URLSearchParams({ api: h.apiUrl, token, note: noteId });
  await page.goto(`${fixture}?${query.toString()}${extra}`, { timeout: 60_000 });
  return page;
}

const focusedName = (page: Page) =>
  page.evaluate(
    () => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent,
  );

describe('list rows', () => {
  it.each(['en', 'zh'] as const)(
    'show kind, title, thumbnails and the meta line; axe finds nothing serious (%s)',
    async (lang) => {
      const page = await open(lang);
      const rows = page.locator('.list-row');
      await expect.poll(() => rows.count(), { timeout: 40_000 }).toBe(3);
      if (lang === 'en') {
        const trip = rows.filter({ hasText: 'Trip photos' });
        await trip.getByRole('img', { name: '4 images' }).waitFor();
        expect(await trip.locator('.row-thumb').count()).toBe(3);
        expect(await trip.locator('.row-thumb-more').textContent()).toBe('+1');
        expect(await trip.locator('.list-row-tag').allTextContents()).toEqual([
          '#travel',
          '#photos',
          '#family',
          '+2',
        ]);
        await rows.filter({ hasText: 'Untitled' }).waitFor();
        await rows.getByRole('checkbox', { name: 'Select “Plan”' }).check();
        expect(await rows.filter({ hasText: 'Plan' }).getAttribute('data-selected')).toBe('true');
        expect(await trip.getByRole('link').getAttribute('href')).toBe(`#/inbox/${noteId}`);
      }
      await page
        .locator('.row-thumb img')
        .first()
        .evaluate((img: HTMLImageElement) =>
          img.complete ? null : new Promise((r) => img.addEventListener('load', r, { once: true })),
        );
      expect(await seriousA11yViolations(page)).toEqual([]);
    },
  );
});

describe('images', () => {
  it('the lightbox works by keyboard, downloads the original under its name and returns the focus', async () => {
    const page = await open('en');
    const tiles = page.getByRole('button', { name: /^View image/ });
    await expect.poll(() => tiles.count(), { timeout: 40_000 }).toBe(4);
    await tiles.first().focus();
    await page.keyboard.press('Enter');
    const box = page.getByRole('dialog', { name: 'Image viewer, 1 of 4' });
    await box.waitFor();
    expect(await focusedName(page)).toBe('Close');
    await box.getByRole('img', { name: 'scan.final.png' }).waitFor();
    expect(await box.locator('.lightbox-info').textContent()).toMatch(/^24×16 · \d+ B$/);
    const full = await box.getByRole('link', { name: 'Open full size' }).getAttribute('href');
    expect(full).toMatch(new RegExp(`^${h.apiUrl}/attachments/[0-9A-Za-z]+\\?`));

    const download = page.waitForEvent('download');
    await box.getByRole('button', { name: 'Download original' }).click();
    expect((await download).suggestedFilename()).toBe('scan.final.png');

    await page.keyboard.press('ArrowLeft');
    await page.getByRole('dialog', { name: 'Image viewer, 4 of 4' }).waitFor();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    const heic = page.getByRole('dialog', { name: 'Image viewer, 3 of 4' });
    await heic.getByRole('img', { name: 'IMG_0001.HEIC' }).waitFor();
    // Shown from the server's JPEG copy, saved as the HEIC that was uploaded.
    expect(
      await heic
        .getByRole('img')
        .evaluate((img: HTMLImageElement) => img.decode().then(() => img.naturalWidth)),
    ).toBe(24);
    const heicDownload = page.waitForEvent('download');
    await heic.getByRole('button', { name: 'Download original' }).click();
    expect((await heicDownload).suggestedFilename()).toBe('IMG_0001.heic');

    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('dialog').count()).toBe(0);
    expect(await focusedName(page)).toBe('View image scan.final.png');
  });

  it('an original that is gone says so beside the button', async () => {
    const page = await open('en');
    const placeholder = page.locator('.image-placeholder', { hasText: 'gone.png' });
    await placeholder.getByText('No preview').waitFor({ timeout: 40_000 });
    await placeholder.getByRole('button', { name: 'Download original' }).click();
    await placeholder
      .getByRole('alert')
      .getByText("The original image doesn't exist or was deleted.")
      .waitFor();
  });
});

describe('the move dialog', () => {
  it('offers the nested folders, but never the moved folder or anything below it', async () => {
    const page = await open('en', `&exclude=${folders['2025']}`);
    await page.getByRole('button', { name: 'open move' }).click({ timeout: 40_000 });
    const dialog = page.getByRole('dialog');
    const confirm = dialog.getByRole('button', { name: 'OK' });
    expect(await confirm.isDisabled()).toBe(true);
    await dialog.getByLabel('Space').selectOption({ label: 'Archive' });
    const folder = dialog.getByLabel('Folder');
    await expect.poll(() => folder.isDisabled()).toBe(false);
    expect(await folder.locator('option').allTextContents()).toEqual([
      'Top level',
      'Years',
      'Recipes',
    ]);
    expect(await confirm.isDisabled()).toBe(false);

    await page.keyboard.press('Escape');
    const other = await open('en', `&exclude=${folders.Summer}`);
    await other.getByRole('button', { name: 'open move' }).click({ timeout: 40_000 });
    const again = other.getByRole('dialog');
    await again.getByLabel('Space').selectOption({ label: 'Archive' });
    const options = again.getByLabel('Folder').locator('option');
    await expect
      .poll(() => options.allTextContents())
      .toEqual(['Top level', 'Years', '\u30002025', 'Recipes']);
    await again.getByLabel('Folder').selectOption({ label: '\u30002025' });
    await again.getByRole('button', { name: 'OK' }).click();
    await expect.poll(() => again.count()).toBe(0);
    const moved = await h.api<{ parent_id: string }>(
      'GET',
      `/notes/${folders.Summer}`,
      undefined,
      token,
    );
    expect(moved.data.parent_id).toBe(folders['2025']);
    // Choosing another space starts at its top level.
    await other.getByRole('button', { name: 'open move' }).click();
    await again.getByLabel('Space').selectOption({ label: 'Empty' });
    await expect
      .poll(() => again.getByLabel('Folder').locator('option').allTextContents())
      .toEqual(['Top level']);
  });
});

describe('rendered bodies', () => {
  it('hostile bodies run nothing and leave no script address in Chromium', async () => {
    const page = await open('en', '&hostile=1');
    await page.locator('.markdown-view').first().waitFor({ state: 'attached', timeout: 40_000 });
    // Let every image fail or load, and every element that could fire an event do so.
    await page.evaluate(() =>
      Promise.all(
        [...document.images].map((img) =>
          img.complete
            ? null
            : new Promise((r) => {
                img.onload = r;
                img.onerror = r;
              }),
        ),
      ),
    );
    for (const el of await page
      .locator('.markdown-view a, .markdown-view details, .markdown-view [tabindex]')
      .all()) {
      await el.hover({ force: true, timeout: 2000 }).catch(() => {});
    }
    expect(
      await page.evaluate(() => (window as unknown as { __pwned?: unknown }).__pwned),
    ).toBeUndefined();
    const leaks = await page.evaluate(() =>
      [...document.querySelectorAll('.markdown-view *')].flatMap((el) =>
        [...el.attributes]
          .filter(
            (a) => /^on/i.test(a.name) || /^\s*(javascript|vbscript|data:text)/i.test(a.value),
          )
          .map((a) => `${el.tagName}[${a.name}]`),
      ),
    );
    expect(leaks).toEqual([]);
    expect(
      await page
        .locator(
          '.markdown-view :is(script, iframe, form, button, textarea, select, style, svg, math, object, embed)',
        )
        .count(),
    ).toBe(0);
  });
});
