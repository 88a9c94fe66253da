// The file store, the upload queue, URL imports and share intake against the
// real server: uploads at most two at a time with moving progress, cancel,
// the quota refusal, imports from a loopback site, previews, rename/move/
// delete, a pasted share saved into a space across a reload, and axe.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let site: Server;
let siteUrl = '';
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann' };
const bo = { email: 'bo@example.com', password: 'bo-password', name: 'Bo' };
const admin = { email: 'root@example.com', password: 'root-password', admin: true };
let annToken = '';

// A 1×1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
  'base64',
);

beforeAll(async () => {
  site = createServer((req, res) => {
    if (req.url === '/minutes.txt') {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end('Minutes of the meeting\n'.repeat(50));
    } else {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('gone');
    }
  });
  await new Promise<void>((r) => site.listen(0, '127.0.0.1', r));
  siteUrl = `http://127.0.0.1:${(site.address() as AddressInfo).port}`;
  h = await startHarness({ serveArgs: ['--allow-private-fetch'] });
  for (const user of [ann, bo, admin]) await h.addUser(user);
  annToken = await h.apiToken(ann.email, ann.password);
  // Bo may keep 1 MB of files, to meet the quota refusal.
  const rootToken = await h.apiToken(admin.email, admin.password);
  const users = await h.api<
    { items?: { id: string; email: string }[] } | { id: string; email: string }[]
  >('GET', '/admin/users', undefined, rootToken);
  const list = Array.isArray(users.data) ? users.data : (users.data.items ?? []);
  const boId = list.find((u) => u.email === bo.email)?.id;
  const patched = await h.api('PATCH', `/admin/users/${boId}`, { files_quota_mb: 1 }, rootToken);
  expect(patched.status).toBe(200);
});
afterAll(async () => {
  await h?.stop();
  await new Promise((r) => site?.close(r));
});

async function uploadOverApi(name: string, body: Buffer, parent?: string) {
  const query = new URLSearchParams({ name, ...(parent ? { parent_id: parent } : {}) });
  const response = await fetch(`${h.apiUrl}/files/upload?${query}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${annToken}`, 'Content-Type': 'application/octet-stream' },
    body: new Uint8Array(body),
  });
  expect(response.status).toBe(201);
  return (await response.json()) as { id: string; name: string };
}

async function serverNames(token = annToken): Promise<string[]> {
  const { data } = await h.api<{ items: { name: string }[] }>(
    'GET',
    '/files?q=.',
    undefined,
    token,
  );
  return data.items.map((i) => i.name).sort();
}

async function openFiles(page: Page, user: { email: string; password: string }) {
  await h.signIn(page, user.email, user.password);
  await page.evaluate(() => (location.hash = '#/files'));
  await page.getByRole('heading', { level: 1 }).waitFor();
}

const picker = (page: Page) => page.locator('[data-testid="file-picker"]');
const file = (name: string, bytes: number) => ({
  name,
  mimeType: 'application/octet-stream',
  buffer: Buffer.alloc(bytes, 7),
});

it('uploads five files two at a time with moving progress, survives leaving the screen, and cancels one', async () => {
  const page = await h.newPage({ lang: 'en' });
  await openFiles(page, ann);
  // Slow the upload link so that the queue can be watched.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 0,
    downloadThroughput: -1,
    uploadThroughput: 1024 * 1024,
  });
  await page.evaluate(() => {
    const w = window as unknown as { maxInFlight: number; progressSeen: Set<string> };
    w.maxInFlight = 0;
    w.progressSeen = new Set();
    new MutationObserver(() => {
      const running = document.querySelectorAll('.upload-task[data-state="uploading"]');
      w.maxInFlight = Math.max(w.maxInFlight, running.length);
      for (const bar of document.querySelectorAll<HTMLProgressElement>('.upload-task-progress')) {
        w.progressSeen.add(bar.value.toFixed(2));
      }
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
  });

  await picker(page).setInputFiles(['a', 'b', 'c', 'd', 'e'].map((n) => file(`${n}.bin`, 900_000)));
  const panel = page.getByRole('region', { name: 'Uploads' });
  await panel.getByText('Uploading 5 files').waitFor();
  await expect.poll(() => panel.getByText('Queued').count()).toBe(3);

  // Away and back: the panel shows the same queue again.
  await page.evaluate(() => (location.hash = '#/spaces'));
  await page.getByRole('heading', { name: 'Spaces' }).waitFor();
  await page.evaluate(() => (location.hash = '#/files'));
  await panel.waitFor();

  // Cancel one mid-way; nothing of it reaches the server.
  const bar = panel.getByRole('progressbar', { name: 'c.bin upload progress' });
  await expect
    .poll(() => bar.evaluate((p: HTMLProgressElement) => p.value), { timeout: 20_000 })
    .toBeGreaterThan(0);
  await panel.getByRole('button', { name: 'Cancel upload of c.bin' }).click();
  await expect.poll(() => panel.getByText('c.bin').count()).toBe(0);
  await panel.waitFor({ state: 'detached', timeout: 40_000 });
  const list = page.getByRole('list', { name: 'All files' });
  await list.getByRole('button', { name: 'Download e.bin' }).waitFor();

  const seen = await page.evaluate(() => {
    const w = window as unknown as { maxInFlight: number; progressSeen: Set<string> };
    return { max: w.maxInFlight, progress: [...w.progressSeen] };
  });
  expect(seen.max).toBe(2);
  expect(seen.progress.filter((p) => Number(p) > 0 && Number(p) < 1).length).toBeGreaterThan(1);
  expect(await serverNames()).toEqual(['a.bin', 'b.bin', 'd.bin', 'e.bin']);
  await cdp.detach();
});

it('shows the quota refusal on the failed task, and clears it', async () => {
  const page = await h.newPage({ lang: 'en' });
  await openFiles(page, bo);
  await picker(page).setInputFiles([file('big.bin', 1_500_000)]);
  const panel = page.getByRole('region', { name: 'Uploads' });
  await panel.getByText('1 failed').waitFor();
  await panel.getByText(/disk space|storage/).waitFor();
  expect(await serverNames(await h.apiToken(bo.email, bo.password))).toEqual([]);
  await panel.getByRole('button', { name: 'Clear' }).click();
  await panel.waitFor({ state: 'detached' });
});

it('imports from a link in the background and shows a failed import', async () => {
  const page = await h.newPage({ lang: 'en' });
  await openFiles(page, ann);
  const importOne = async (url: string, name?: string) => {
    await page.getByRole('button', { name: 'Import from URL' }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Import from URL' });
    await dialog.getByLabel('Download link').fill(url);
    if (name) await dialog.getByLabel('Save as (optional)').fill(name);
    return dialog;
  };
  const bad = await importOne('ftp://example.com/x');
  await bad.getByRole('button', { name: 'Start import' }).click();
  await bad.getByText('Enter a download link starting with http:// or https://.').waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await bad.getByLabel('Download link').fill(`${siteUrl}/minutes.txt`);
  await bad.getByLabel('Download link').press('Enter');
  await page
    .getByText("Import started. The file will appear in the list when it's done.")
    .waitFor();
  const list = page.getByRole('list', { name: 'All files' });
  // Polling turns the importing row into a ready one without a reload.
  await list.getByRole('button', { name: 'Preview minutes.txt' }).waitFor();
  await list.getByText('from 127.0.0.1').waitFor();

  const missing = await importOne(`${siteUrl}/missing.pdf`, 'lost.pdf');
  await missing.getByRole('button', { name: 'Start import' }).click();
  await list.getByText(/Import failed:/).waitFor();
  await list.getByRole('button', { name: 'Import again' }).waitFor();
});

it('previews a text and an image file, and renames, moves and deletes', async () => {
  await uploadOverApi('notes.txt', Buffer.from('hello from the preview\n'));
  await uploadOverApi('dot.png', PNG);
  const page = await h.newPage({ lang: 'en' });
  await openFiles(page, ann);
  const list = page.getByRole('list', { name: 'All files' });

  await list.getByRole('button', { name: 'Preview notes.txt' }).click();
  const text = page.getByRole('dialog', { name: 'notes.txt' });
  await text.getByText('hello from the preview').waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await text.getByRole('button', { name: 'Close' }).first().click();

  await list.getByRole('button', { name: 'Preview dot.png' }).click();
  const image = page.getByRole('dialog', { name: 'dot.png' }).getByRole('img', { name: 'dot.png' });
  await expect.poll(() => image.evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(1);
  await page.keyboard.press('Escape');

  // New folder, rename into it, move into it, delete.
  await page.getByRole('button', { name: 'New folder' }).click();
  const folderDialog = page.getByRole('dialog', { name: 'New folder' });
  await folderDialog.getByLabel('Name').fill('Contracts');
  await folderDialog.getByLabel('Name').press('Enter');
  await list.getByRole('button', { name: 'Open folder Contracts' }).waitFor();

  await page.getByRole('button', { name: 'Actions for “notes.txt”' }).click();
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  const rename = page.getByRole('dialog', { name: 'Rename file' });
  await rename.getByLabel('Name').fill('minutes.txt');
  await rename.getByRole('button', { name: 'Save' }).click();
  // The name was taken: the server chose another and says so.
  await page.getByText(/already exists, so it was renamed to/).waitFor();
  const renamed = (await serverNames()).find((n) => n.startsWith('minutes') && n !== 'minutes.txt');
  expect(renamed).toBeTruthy();

  await page.getByRole('button', { name: 'Actions for “Contracts”' }).click();
  await page.getByRole('menuitem', { name: 'Move to…' }).click();
  const selfMove = page.getByRole('dialog', { name: 'Move “Contracts”' });
  await selfMove.getByRole('button', { name: 'Already here' }).waitFor();
  // The moved folder is never offered as a destination.
  await expect.poll(() => selfMove.getByRole('button', { name: 'Contracts' }).count()).toBe(0);
  await selfMove.getByRole('button', { name: 'Cancel' }).click();

  await page.getByRole('button', { name: `Actions for “${renamed}”` }).click();
  await page.getByRole('menuitem', { name: 'Move to…' }).click();
  const move = page.getByRole('dialog', { name: `Move “${renamed}”` });
  await move.getByRole('button', { name: 'Contracts' }).click();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await move.getByRole('button', { name: 'Move to “Contracts”' }).click();
  await page.getByText('Moved to “Contracts”').waitFor();
  await expect.poll(() => list.getByRole('button', { name: `Preview ${renamed}` }).count()).toBe(0);

  await list.getByRole('button', { name: 'Open folder Contracts' }).click();
  const inside = page.getByRole('list', { name: 'Contracts' });
  await inside.getByRole('button', { name: `Preview ${renamed}` }).waitFor();
  await page.getByRole('button', { name: `Actions for “${renamed}”` }).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  const confirm = page.getByRole('dialog', { name: 'Delete file' });
  await confirm.getByRole('button', { name: 'Delete' }).click();
  await page.getByText('This folder is empty').waitFor();
  expect(await serverNames()).not.toContain(renamed);
});

it.each(['en', 'zh'] as const)('the files screen and its search pass axe (%s)', async (lang) => {
  const page = await h.newPage({ lang });
  await openFiles(page, ann);
  await page.locator('.file-row').first().waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await page.getByRole('searchbox').fill('minutes');
  await page.getByRole('searchbox').press('Enter');
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/files?q=minutes');
  await page.locator('.file-row').first().waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
});

it('saves a pasted link into a space, keeping the pending share across a reload', async () => {
  const space = await h.api<{ id: string }>('POST', '/spaces', { name: 'Reading' }, annToken);
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  await page.evaluate(() => (location.hash = '#/share'));
  const field = page.getByLabel('Link or text');
  await field.waitFor();
  expect(await seriousA11yViolations(page)).toEqual([]);
  await field.fill('[A city park map] https://example.com/s/7Kq2');
  await page.getByRole('button', { name: 'Next: Review' }).click();
  await page.getByText('Detected link').waitFor();
  await page.locator('.share-link').getByText('https://example.com/s/7Kq2').waitFor();

  await page.reload();
  await page.getByText('Detected link').waitFor();
  expect(await page.getByLabel('Content').inputValue()).toBe(
    '[A city park map] https://example.com/s/7Kq2',
  );
  expect(await seriousA11yViolations(page)).toEqual([]);

  await page.getByLabel('Title').fill('Park map');
  await page.getByLabel('Space', { exact: true }).selectOption({ label: 'Reading' });
  await page.getByRole('button', { name: 'Save to space' }).click();
  await page.getByText('Saved to Reading').waitFor();
  await page.getByRole('button', { name: 'Done' }).click();
  await page.getByLabel('Link or text').waitFor();

  const notes = await h.api<{ items: { title: string; space_id: string | null }[] }>(
    'GET',
    `/notes?space_id=${space.data.id}`,
    undefined,
    annToken,
  );
  expect(notes.data.items.map((n) => n.title)).toEqual(['Park map']);
  expect(await page.evaluate(() => localStorage.getItem('note.pendingShares'))).toBe('[]');

  const zh = await h.newPage({ lang: 'zh' });
  await h.signIn(zh, ann.email, ann.password);
  await zh.evaluate(() => (location.hash = '#/share'));
  await zh.getByLabel('链接或文字').waitFor();
  expect(await seriousA11yViolations(zh)).toEqual([]);
});

it('opens a share that carries a PDF in the files mode, with its text shown as dropped', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  await page.evaluate(() => {
    localStorage.setItem(
      'note.pendingShares',
      JSON.stringify([
        {
          key: 'pdf-share',
          received_at: '2026-01-01T00:00:00.000Z',
          text: 'Quarterly report attached',
          files: [
            {
              path: '/nowhere/report.pdf',
              name: 'report.pdf',
              mime: 'application/pdf',
              size: 2048,
            },
          ],
        },
      ]),
    );
    location.hash = '#/share';
  });
  await page.reload();
  await page.getByText("Attached text won't be saved: Quarterly report attached").waitFor();
  await page.getByText('report.pdf').waitFor();
  // No mode choice for a share with text and a PDF.
  expect(await page.getByRole('radiogroup', { name: 'Save as' }).count()).toBe(0);
  const submit = page.getByRole('button', { name: 'Save to All files' });
  await expect.poll(() => submit.isEnabled()).toBe(true);
  expect(await seriousA11yViolations(page)).toEqual([]);
  // A browser cannot read the receiver's file: the read failure shows and the share stays.
  await submit.click();
  await page.getByText("Couldn't read “report.pdf”. Share it again.").waitFor();
  await page.getByRole('button', { name: 'Discard' }).click();
  await page.getByLabel('Link or text').waitFor();
});
