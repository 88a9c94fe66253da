// The memo outbox in Chromium against the real server: quick notes queued
// while the server is down survive a reload and arrive once when it is back,
// and a record of one account is never sent with another account's sign-in.
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, webDist, type Harness } from './harness';

let h: Harness;
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann' };
const bob = { email: 'bob@example.com', password: 'bob-password', name: 'Bob' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
  await h.addUser(bob);
});
afterAll(() => h?.stop());

interface Owner {
  base_url: string;
  user_id: string;
}

/** The account the page is signed in with, as the outbox records it. */
function signedInOwner(page: Page): Promise<Owner> {
  return page.evaluate(() => {
    const user = JSON.parse(localStorage.getItem('note.user') ?? '{}') as { id?: string };
    const base = (localStorage.getItem('note.baseUrl') || `${location.origin}/api/v1`).replace(
      /\/+$/,
      '',
    );
    return { base_url: base, user_id: user.id ?? '' };
  });
}

let clock = Date.parse('2026-03-01T08:00:00.000Z');

/**
 * What the composer does when a create fails without an answer: one record per
 * note in the browser database, in the stored format of the outbox.
 */
async function queueQuickNotes(page: Page, owner: Owner, texts: string[]): Promise<void> {
  const records = texts.map((text) => ({
    client_id: `e2e-${text.replace(/\W+/g, '-')}`,
    created_at: new Date((clock += 1000)).toISOString(),
    payload: {
      kind: 'memo',
      body_md: text,
      tags: [],
      status: 'inbox',
      source: { app: 'manual', device: 'web' },
    },
    owner,
  }));
  await page.evaluate(async (rows) => {
    const db = await new Promise<IDBDatabase>((resolve, reject) => {
      const open = indexedDB.open('note-web', 1);
      open.onupgradeneeded = () =>
        open.result.createObjectStore('outbox', { keyPath: 'client_id' });
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    await new Promise<void>((resolve, reject) => {
      const tx = db.transaction('outbox', 'readwrite');
      for (const row of rows) tx.objectStore('outbox').put(row);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }, records);
}

/** While the server is down the page itself still loads, as from the browser's cache. */
async function serveUiFromDisk(context: BrowserContext): Promise<() => Promise<void>> {
  const dist = webDist();
  const matcher = (url: URL) => url.origin === h.origin && !url.pathname.startsWith('/api/');
  await context.route(matcher, (route) => {
    const path = new URL(route.request().url()).pathname;
    const file = join(dist, path);
    const found = path !== '/' && existsSync(file) && statSync(file).isFile();
    return route.fulfill({ path: found ? file : join(dist, 'index.html') });
  });
  return () => context.unroute(matcher);
}

/** The browser reports the connection back, as it does after an outage. */
async function backOnline(context: BrowserContext): Promise<void> {
  await context.setOffline(true);
  await context.setOffline(false);
}

async function inboxBodies(email: string, password: string): Promise<string[]> {
  const token = await h.apiToken(email, password);
  const { data } = await h.api<{ items: { excerpt: string; title: string; id: string }[] }>(
    'GET',
    '/notes?status=inbox&limit=100',
    undefined,
    token,
  );
  const bodies: string[] = [];
  for (const item of data.items) {
    const note = await h.api<{ body_md: string }>('GET', `/notes/${item.id}`, undefined, token);
    bodies.push(note.data.body_md);
  }
  return bodies;
}

const syncBadge = (page: Page) =>
  page.getByRole('navigation', { name: 'Main navigation' }).locator('a.sync-badge');

it('quick notes queued with the server down survive a reload and arrive once, in order', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  const owner = await signedInOwner(page);
  expect(owner.user_id).not.toBe('');
  const sent: string[] = [];
  page.on('requestfinished', (request) => {
    if (request.method() === 'POST' && request.url().endsWith('/api/v1/notes'))
      sent.push((JSON.parse(request.postData() ?? '{}') as { body_md: string }).body_md);
  });

  await h.stopServer();
  const stopServing = await serveUiFromDisk(page.context());
  const texts = ['offline one', 'offline two', 'offline three'];
  await queueQuickNotes(page, owner, texts);
  await page.reload();
  await page.locator('#main').waitFor();
  await expect.poll(() => syncBadge(page).textContent()).toBe('3 waiting to sync');
  expect(await syncBadge(page).getAttribute('title')).toBe('3 quick notes waiting to sync');
  const memoEntry = page.getByRole('link', { name: /^Quick notes/ });
  expect(await memoEntry.textContent()).toContain('3');

  await h.startServer();
  await stopServing();
  await backOnline(page.context());
  await syncBadge(page).waitFor({ state: 'detached' });
  // Another trigger finds nothing left to send.
  await backOnline(page.context());

  const inbox = await inboxBodies(ann.email, ann.password);
  for (const text of texts) expect(inbox.filter((b) => b === text)).toHaveLength(1);
  expect(sent).toEqual(texts);
});

it('a record of one account waits while another is signed in, and goes with its own', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  const annOwner = await signedInOwner(page);
  const posts: string[] = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && request.url().endsWith('/api/v1/notes'))
      posts.push(request.postData() ?? '');
  });

  // Ann leaves a note waiting and signs out; Bob signs in on the same device.
  await page.evaluate(() => {
    localStorage.removeItem('note.token');
    localStorage.removeItem('note.user');
  });
  await queueQuickNotes(page, annOwner, ['ann private']);
  await page.reload();
  await h.signIn(page, bob.email, bob.password);
  await backOnline(page.context());
  await page.waitForLoadState('networkidle');
  await expect.poll(() => syncBadge(page).textContent()).toBe('1 waiting to sync');
  expect(posts).toEqual([]);
  expect(await inboxBodies(bob.email, bob.password)).not.toContain('ann private');

  await page.evaluate(() => {
    localStorage.removeItem('note.token');
    localStorage.removeItem('note.user');
  });
  await page.reload();
  await h.signIn(page, ann.email, ann.password);
  await syncBadge(page).waitFor({ state: 'detached' });
  expect(posts).toHaveLength(1);
  expect(await inboxBodies(ann.email, ann.password)).toContain('ann private');
  expect(await inboxBodies(bob.email, bob.password)).not.toContain('ann private');
});
