// The conflict dialog in Chromium: one note edited in two browser contexts;
// the second save meets the first and the dialog's three choices each end it.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let token: string;
let first: Page;
let second: Page;
const dee = { email: 'dee@example.com', password: 'dee-password', name: 'Dee' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(dee);
  token = await h.apiToken(dee.email, dee.password);
  // Two browser contexts signed in as the same person: two devices.
  first = await h.newPage({ lang: 'en' });
  second = await h.newPage({ lang: 'en' });
  await h.signIn(first, dee.email, dee.password);
  await h.signIn(second, dee.email, dee.password);
});
afterAll(() => h?.stop());

interface NoteRecord {
  id: string;
  title: string;
  body_md: string;
  version: number;
}

async function newNote(title: string): Promise<NoteRecord> {
  const made = await h.api<NoteRecord>(
    'POST',
    '/notes',
    { kind: 'doc', title, body_md: 'start', status: 'inbox', client_id: `e2e-${title}` },
    token,
  );
  expect(made.status).toBeLessThan(300);
  return made.data;
}

const readNote = async (id: string) =>
  (await h.api<NoteRecord>('GET', `/notes/${id}`, undefined, token)).data;

async function openNote(page: Page, id: string): Promise<void> {
  await page.goto(`${h.appUrl}#/note/${id}`);
  await page.getByRole('textbox', { name: 'Body' }).waitFor();
}

async function typeAtEnd(page: Page, text: string): Promise<void> {
  const body = page.getByRole('textbox', { name: 'Body' });
  await body.click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type(text);
}

/** Two pages on one note; the second's edit meets the first's saved one. */
async function conflictOn(title: string) {
  const note = await newNote(title);
  await openNote(first, note.id);
  await openNote(second, note.id);
  await typeAtEnd(first, ' theirs');
  await expect.poll(async () => (await readNote(note.id)).version, { timeout: 10_000 }).toBe(2);
  await typeAtEnd(second, ' mine');
  const dialog = second.getByRole('dialog', { name: 'This note was changed elsewhere' });
  await dialog.waitFor();
  expect(await dialog.textContent()).toContain('start theirs');
  expect(await dialog.textContent()).toContain('start mine');
  // Escape does not dismiss it.
  await second.keyboard.press('Escape');
  expect(await dialog.isVisible()).toBe(true);
  return { note, dialog };
}

it('use server version: the page shows the other edit, nothing is sent', async () => {
  const { note, dialog } = await conflictOn('Use server');
  await dialog.getByRole('button', { name: 'Use server version' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await expect
    .poll(() => second.getByRole('textbox', { name: 'Body' }).textContent())
    .toBe('start theirs');
  expect(await readNote(note.id)).toMatchObject({ body_md: 'start theirs', version: 2 });
});

it('keep both: a copy of this page, then the server version', async () => {
  const { note, dialog } = await conflictOn('Keep both');
  await dialog.getByRole('button', { name: 'Keep both' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await second.getByText('Saved this page as a copy').waitFor();
  expect(await readNote(note.id)).toMatchObject({ body_md: 'start theirs', version: 2 });
  const { data } = await h.api<{ items: NoteRecord[] }>(
    'GET',
    '/notes?status=inbox&limit=100',
    undefined,
    token,
  );
  const copy = data.items.find((n) => n.title === 'Keep both (local copy)');
  expect(copy).toBeTruthy();
  expect((await readNote(copy?.id ?? '')).body_md).toBe('start mine');
});

it('keep mine: this page over the server version', async () => {
  const { note, dialog } = await conflictOn('Keep mine');
  expect(await seriousA11yViolations(second)).toEqual([]);
  await dialog.getByRole('button', { name: 'Keep mine' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await second.getByText('Replaced the server version with this page.').waitFor();
  expect(await readNote(note.id)).toMatchObject({ body_md: 'start mine', version: 3 });
});
