// Capture in Chromium against the real server: quick notes with images, the
// outbox while the server is down, the inbox's groups, filter and batches
// (with a note changed on the server meanwhile), keyboard-only use, and axe
// on both screens in both languages and the three layouts.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let token = '';
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann' };

const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

interface NoteRecord {
  id: string;
  title: string;
  body_md: string;
  tags: string[];
  status: string;
  space_id: string | null;
  version: number;
  source_app: string;
  attachments: { name: string }[];
}

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
  token = await h.apiToken(ann.email, ann.password);
});
afterAll(() => h?.stop());

async function createNote(body_md: string, app?: string): Promise<NoteRecord> {
  const { status, data } = await h.api<NoteRecord>(
    'POST',
    '/notes',
    {
      kind: 'memo',
      body_md,
      title: body_md,
      status: 'inbox',
      client_id: `e2e-${body_md}`,
      ...(app ? { source: { app, device: 'web' } } : {}),
    },
    token,
  );
  expect(status).toBe(201);
  return data;
}

async function notes(query: string): Promise<NoteRecord[]> {
  const { data } = await h.api<{ items: NoteRecord[] }>('GET', `/notes?${query}`, undefined, token);
  const full: NoteRecord[] = [];
  for (const item of data.items)
    full.push((await h.api<NoteRecord>('GET', `/notes/${item.id}`, undefined, token)).data);
  return full;
}

async function signedIn(lang: 'en' | 'zh' = 'en', width = 1280): Promise<Page> {
  const page = await h.newPage({ lang, width });
  await h.signIn(page, ann.email, ann.password);
  return page;
}

async function open(page: Page, path: string): Promise<void> {
  await page.evaluate((hash) => (window.location.hash = hash), `#${path}`);
}

const composer = (page: Page) => page.getByRole('textbox', { name: 'Quick note text' });
const result = (page: Page) => page.locator('.memo-result-line');

describe('the quick-note composer', () => {
  it('saves a note with the images that pass the check, and the inbox lists it under its app', async () => {
    const page = await signedIn();
    await open(page, '/memo');
    await composer(page).fill('two pictures');
    await page.locator('.memo-composer input[type="file"]').setInputFiles([
      { name: 'kept.png', mimeType: 'image/png', buffer: PNG },
      { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('no image') },
    ]);
    await page.getByRole('alert').filter({ hasText: 'notes.txt' }).waitFor();
    expect(await page.locator('.memo-thumb').count()).toBe(1);
    await composer(page).press('Enter');
    await result(page).filter({ hasText: 'Saved to Inbox' }).waitFor();
    expect(await composer(page).inputValue()).toBe('');
    const saved = (await notes('status=inbox&kind=memo')).find((n) => n.body_md === 'two pictures');
    expect(saved?.attachments.map((a) => a.name)).toEqual(['kept.png']);
    expect(saved?.source_app).toBe('manual');
    // The View link and the recent list lead to the note's own page.
    expect(await page.getByRole('link', { name: 'View' }).getAttribute('href')).toBe(
      `#/note/${saved?.id}`,
    );
    await page
      .getByRole('region', { name: 'Recent quick notes' })
      .getByRole('link', { name: /two pictures/ })
      .waitFor();

    await open(page, '/inbox');
    const manual = page.getByRole('region', { name: /^Manual/ });
    await manual.getByRole('link', { name: /two pictures/ }).waitFor();
  });

  it('writes two notes while the server is down; each arrives once when it is back', async () => {
    const page = await signedIn();
    await open(page, '/memo');
    await composer(page).waitFor();
    await page.getByRole('region', { name: 'Recent quick notes' }).waitFor();
    await h.stopServer();
    for (const text of ['offline first', 'offline second']) {
      await composer(page).fill(text);
      await composer(page).press('Enter');
      await result(page).filter({ hasText: 'Saved on this device' }).waitFor();
      await expect.poll(() => composer(page).inputValue()).toBe('');
    }
    await page.getByText('2 waiting to sync').first().waitFor();
    await h.startServer();
    await page.context().setOffline(true);
    await page.context().setOffline(false);
    await page.getByText('2 waiting to sync').first().waitFor({ state: 'detached' });
    const bodies = (await notes('status=inbox&kind=memo&limit=100')).map((n) => n.body_md);
    for (const text of ['offline first', 'offline second'])
      expect(bodies.filter((b) => b === text)).toHaveLength(1);
  });

  it('works by keyboard alone: the field has the focus, Enter sends, tags carry over', async () => {
    const page = await signedIn();
    await open(page, '/memo');
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.className))
      .toBe('memo-field');
    await page.keyboard.type('typed by keyboard');
    await page.keyboard.press('Tab');
    await page.keyboard.type('kb');
    await page.keyboard.press('Enter');
    // Back past the new tag's remove button to the text.
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('memo-field');
    await page.keyboard.press('Enter');
    await result(page).filter({ hasText: 'Saved to Inbox' }).waitFor();
    const [note] = (await notes('status=inbox&kind=memo')).filter(
      (n) => n.body_md === 'typed by keyboard',
    );
    expect(note?.tags).toEqual(['kb']);
    expect(await page.locator('.memo-tags').textContent()).toContain('#kb');
  });
});

describe('the inbox', () => {
  it('groups by app in order, filters by the route and shows the empty filter', async () => {
    await createNote('from github', 'github');
    await createNote('from wechat', 'wechat');
    await createNote('from elsewhere', 'some-new-app');
    const page = await signedIn();
    await open(page, '/inbox');
    const headings = page.locator('.inbox-group-heading > span:first-child');
    await page.getByRole('region', { name: /^GitHub/ }).waitFor();
    const order = await headings.allTextContents();
    expect(order.indexOf('WeChat')).toBeLessThan(order.indexOf('GitHub'));
    expect(order.indexOf('GitHub')).toBeLessThan(order.indexOf('Web'));
    await page
      .getByRole('region', { name: /^Web/ })
      .getByRole('link', { name: /from elsewhere/ })
      .waitFor();
    const chips = page.getByRole('tablist', { name: 'Filter by source' });
    expect(await chips.getByRole('tab').allTextContents()).not.toContain('some-new-app');

    await chips.getByRole('tab', { name: /GitHub/ }).click();
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/inbox?app=github');
    await expect
      .poll(() => page.locator('.inbox-rows .list-row-title').allTextContents())
      .toEqual(['from github']);
    expect(await chips.getByRole('tab', { selected: true }).textContent()).toMatch(/^GitHub1$/);

    await open(page, '/inbox?app=zhihu');
    await page.getByText('Nothing from Zhihu to organize').waitFor();
    expect(await chips.getByRole('tab', { name: /Zhihu/ }).textContent()).toBe('Zhihu0');
    await page.getByRole('link', { name: 'Show all sources' }).click();
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/inbox');
  });

  it('moves and tags three notes while one changes on the server; nothing is lost', async () => {
    const trio = [
      await createNote('batch one'),
      await createNote('batch two'),
      await createNote('batch three'),
    ];
    const space = await h.api<{ id: string }>('POST', '/spaces', { name: 'Archive box' }, token);
    const page = await signedIn();
    await open(page, '/inbox');
    const select = (title: string) =>
      page.getByRole('checkbox', { name: new RegExp(`Select.*${title}`) }).check();
    for (const n of trio) await select(n.title);
    await page.getByText('3 selected').waitFor();

    // Changed elsewhere after the inbox loaded: a newer version on the server.
    const second = trio[1] as NoteRecord;
    const changed = await h.api<NoteRecord>(
      'PATCH',
      `/notes/${second.id}`,
      { tags: ['theirs'], body_md: 'edited elsewhere', version: second.version },
      token,
    );
    expect(changed.status).toBe(200);

    await page.getByRole('button', { name: 'Tag', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Tag 3 items' });
    // A combobox once the account has tags (the field suggests them).
    await dialog.locator('input.tag-input-field').fill('mine,');
    await dialog.getByRole('button', { name: 'Add' }).click();
    await page.getByText('Tagged 3 items').waitFor();

    for (const n of trio) await select(n.title);
    await page.getByRole('button', { name: 'Move', exact: true }).click();
    const move = page.getByRole('dialog', { name: 'Move 3 items to a space' });
    await move.getByRole('combobox').first().selectOption(space.data.id);
    await move.getByRole('button', { name: 'Move' }).click();
    await page.getByText('Moved to "Archive box"').waitFor();

    const after = await Promise.all(
      trio.map(
        async (n) => (await h.api<NoteRecord>('GET', `/notes/${n.id}`, undefined, token)).data,
      ),
    );
    expect(after.map((n) => n.space_id)).toEqual([space.data.id, space.data.id, space.data.id]);
    expect(after[1]?.body_md).toBe('edited elsewhere');
    expect(after[1]?.tags).toEqual(['theirs', 'mine']);
    expect(after[0]?.tags).toEqual(['mine']);
    for (const n of trio)
      await page.getByRole('link', { name: new RegExp(n.title) }).waitFor({ state: 'detached' });
  });

  it('chooses and archives notes by keyboard alone, with undo', async () => {
    await createNote('keyboard pick');
    const page = await signedIn();
    await open(page, '/inbox');
    const box = page.getByRole('checkbox', { name: /Select.*keyboard pick/ });
    await box.focus();
    await page.keyboard.press('Space');
    await page.getByText('1 selected').waitFor();
    await page.getByRole('button', { name: 'Archive selected' }).focus();
    await page.keyboard.press('Enter');
    await page.getByText('Archived 1 item').waitFor();
    await expect
      .poll(async () => (await notes('status=archived')).map((n) => n.title))
      .toContain('keyboard pick');
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.getByText('Returned 1 item to Inbox').waitFor();
    await page.getByRole('link', { name: /keyboard pick/ }).waitFor();
  });
});

it.each([
  ['en', 400],
  ['en', 900],
  ['en', 1280],
  ['zh', 400],
  ['zh', 900],
  ['zh', 1280],
] as const)('axe finds nothing serious on both screens (%s, %i px)', async (lang, width) => {
  const page = await signedIn(lang, width);
  for (const path of ['/inbox', '/memo']) {
    await open(page, path);
    await page.locator(path === '/inbox' ? '.inbox-list' : '.memo-screen').waitFor();
    await page.locator('.list-skeleton').first().waitFor({ state: 'detached' });
    expect(await seriousA11yViolations(page)).toEqual([]);
  }
  await page.context().close();
});
