// Search and the tag page against the real server: Ctrl+K, a single Chinese
// character, an English word with filters, the route keeping the state over
// a reload and the back button, typing while the route updates, opening a
// result, the tag page of a tag that needs escaping, and axe in both languages.
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let token: string;
const ids: Record<string, string> = {};
const kai = { email: 'kai@example.com', password: 'kai-password', name: 'Kai' };
const oddTag = 'a&b c/d';

async function create(key: string, body: Record<string, unknown>) {
  const made = await h.api<{ id: string }>(
    'POST',
    '/notes',
    { body_md: '', status: 'filed', client_id: `k-${key}`, ...body },
    token,
  );
  expect(made.status).toBe(201);
  ids[key] = made.data.id;
}

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(kai);
  token = await h.apiToken(kai.email, kai.password);
  const space = (await h.api<{ id: string }>('POST', '/spaces', { name: 'Plans' }, token)).data.id;
  await create('road', {
    kind: 'doc',
    title: 'Q3 roadmap',
    body_md: 'The roadmap for the quarter.',
    tags: ['plans', oddTag],
    space_id: space,
  });
  await create('idea', {
    kind: 'memo',
    body_md: 'A roadmap idea',
    status: 'inbox',
    tags: ['plans'],
  });
  await create('zh', { kind: 'memo', body_md: '学而时习之，不亦说乎', status: 'inbox' });
});
afterAll(() => h?.stop());

const hash = (page: Page) => page.evaluate(() => location.hash);
const field = (page: Page) => page.locator('#search-input');
const resultTitles = (page: Page) =>
  page.locator('.search-results .list-row-title').allTextContents();

it('finds by a single Chinese character and by a word with filters; the route restores it all', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, kai.email, kai.password);
  await page.locator('.frame').waitFor();
  await page.keyboard.press('Control+k');
  await expect.poll(() => hash(page)).toBe('#/search');
  await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('search-input');
  await page.getByText('Single Chinese characters work too.', { exact: false }).waitFor();

  await field(page).fill('习');
  await expect.poll(() => hash(page)).toBe(`#/search?q=${encodeURIComponent('习')}`);
  await page.getByText('1 result', { exact: true }).waitFor();
  expect(await page.locator('.search-results .list-row-text').first().textContent()).toContain(
    '习',
  );

  // Characters typed after a pause are kept when the route catches up.
  await field(page).fill('');
  await field(page).pressSequentially('ro');
  await expect.poll(() => hash(page)).toBe('#/search?q=ro');
  await field(page).pressSequentially('admap ');
  await expect.poll(() => hash(page)).toBe('#/search?q=roadmap');
  expect(await field(page).inputValue()).toBe('roadmap ');
  await expect.poll(() => resultTitles(page)).toHaveLength(2);

  await page.getByLabel('Type').selectOption('doc');
  await page.getByLabel('Tag', { exact: true }).selectOption({ label: 'plans (2)' });
  await expect.poll(() => hash(page)).toBe('#/search?q=roadmap&kind=doc&tag=plans');
  await expect.poll(() => resultTitles(page)).toEqual(['Q3 roadmap']);
  // A chosen tag is not offered again.
  const offered = await page.getByLabel('Tag', { exact: true }).locator('option').allTextContents();
  expect(offered).not.toContain('plans (2)');

  await page.locator('.search-results .list-row-link').first().click();
  await expect.poll(() => hash(page)).toBe(`#/search/${ids.road}?q=roadmap&kind=doc&tag=plans`);
  await page.getByRole('button', { name: /Search results/ }).waitFor();

  await page.reload();
  await expect.poll(() => resultTitles(page)).toEqual(['Q3 roadmap']);
  expect(await field(page).inputValue()).toBe('roadmap');
  expect(await page.getByLabel('Type').inputValue()).toBe('doc');
  await page.getByRole('button', { name: 'Remove tag plans' }).waitFor();
  expect(await page.locator('.search-results [aria-current="page"]').count()).toBe(1);

  await page.goBack();
  await expect.poll(() => hash(page)).toBe('#/search?q=roadmap&kind=doc&tag=plans');
  expect(await field(page).inputValue()).toBe('roadmap');

  // Clearing the filters keeps the words; nothing matching shows why.
  await page.getByLabel('Type').selectOption('clip');
  await page.getByText('No results for "roadmap"').waitFor();
  await page.getByRole('button', { name: 'Clear the filters' }).click();
  await expect.poll(() => hash(page)).toBe('#/search?q=roadmap');
});

it('lists the notes of a tag whose name needs escaping and comes back to it from a note', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, kai.email, kai.password);
  await page.evaluate((tag) => (location.hash = `#/tag/${encodeURIComponent(tag)}`), oddTag);
  await page.getByRole('heading', { name: `#${oddTag}` }).waitFor();
  await page.getByText('1 note', { exact: true }).waitFor();
  await page.locator('.list-row-link').first().click();
  await expect.poll(() => hash(page)).toBe(`#/tag/${encodeURIComponent(oddTag)}/${ids.road}`);
  await page
    .getByRole('button', { name: new RegExp(`#${oddTag}`) })
    .first()
    .click();
  await expect.poll(() => hash(page)).toBe(`#/tag/${encodeURIComponent(oddTag)}`);

  await page.evaluate(() => (location.hash = '#/tag/nothing-here'));
  await page.getByText('No notes with this tag').waitFor();
});

it('has no serious axe findings on search and the tag page in both languages', async () => {
  for (const lang of ['zh', 'en'] as const) {
    const page = await h.newPage({ lang });
    await h.signIn(page, kai.email, kai.password);
    await page.evaluate(() => (location.hash = '#/search?q=roadmap&tag=plans'));
    await page.locator('.search-results .list-row').first().waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.evaluate(() => (location.hash = '#/tag/plans'));
    await page.locator('.list-row').first().waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.close();
  }
});
