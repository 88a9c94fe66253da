// The space list and the space dialogs against the real server: create,
// rename, delete (a space with notes answers 409), the sidebar's hooks, the
// compact layout's way to the account and files, and axe in both languages.
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann Lee' };
const bo = { email: 'bo@example.com', password: 'bo-password', name: '博' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
  await h.addUser(bo);
  const token = await h.apiToken(bo.email, bo.password);
  const space = await h.api<{ id: string }>('POST', '/spaces', { name: '读书笔记' }, token);
  await h.api(
    'POST',
    '/notes',
    {
      kind: 'doc',
      title: 'Chapter 1',
      body_md: 'x',
      tags: ['阅读', 'books'],
      status: 'filed',
      space_id: space.data.id,
      client_id: 'bo-1',
    },
    token,
  );
});
afterAll(() => h?.stop());

const hash = (page: Page) => page.evaluate(() => location.hash);

async function openSpaces(page: Page, user: { email: string; password: string }) {
  await h.signIn(page, user.email, user.password);
  await page.evaluate(() => (location.hash = '#/spaces'));
  await page.getByRole('heading', { level: 1 }).waitFor();
}

it('creates, renames and deletes spaces; a space with notes is refused with the reason', async () => {
  const page = await h.newPage({ lang: 'en' });
  await openSpaces(page, ann);
  const main = page.locator('#main');
  await main.getByText('No spaces yet').waitFor();

  await main.getByRole('button', { name: 'New space' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'New space' });
  await dialog.getByLabel('Name').fill('Work');
  await dialog.getByRole('button', { name: 'Create' }).click();
  await expect.poll(() => hash(page)).toMatch(/^#\/space\/[^/]+$/);
  const workId = (await hash(page)).split('/')[2] ?? '';

  // The sidebar's "+" opens the same dialog from another screen.
  await page.getByRole('button', { name: 'New space', exact: true }).first().click();
  await page.getByRole('dialog', { name: 'New space' }).getByLabel('Name').fill('Spare');
  await page.getByRole('dialog', { name: 'New space' }).getByLabel('Name').press('Enter');
  await expect.poll(() => hash(page)).not.toBe(`#/space/${workId}`);

  await page.evaluate(() => (location.hash = '#/spaces'));
  await main.getByText('2 spaces').waitFor();
  await main.getByRole('button', { name: 'Actions for Work' }).click();
  await page.getByRole('menuitem', { name: 'Rename' }).click();
  const rename = page.getByRole('dialog', { name: 'Rename space' });
  expect(await rename.getByLabel('Name').inputValue()).toBe('Work');
  await rename.getByLabel('Name').fill('Work notes');
  await rename.getByRole('button', { name: 'Save' }).click();
  await rename.waitFor({ state: 'detached' });
  await main.getByRole('link', { name: /Work notes/ }).waitFor();

  const token = await h.apiToken(ann.email, ann.password);
  const made = await h.api(
    'POST',
    '/notes',
    { kind: 'doc', title: 'Plan', body_md: '', status: 'filed', space_id: workId, client_id: 'a1' },
    token,
  );
  expect(made.status).toBe(201);
  await main.getByRole('button', { name: 'Actions for Work notes' }).click();
  await page.getByRole('menuitem', { name: 'Delete space' }).click();
  const confirm = page.getByRole('dialog', { name: 'Delete space' });
  await confirm.getByText('The space “Work notes” will be deleted.', { exact: false }).waitFor();
  await confirm.getByRole('button', { name: 'Delete space' }).click();
  await confirm
    .getByRole('alert')
    .getByText("This space isn't empty. Only empty spaces can be deleted", { exact: false })
    .waitFor();
  await confirm.getByRole('button', { name: 'Cancel' }).click();
  await confirm.waitFor({ state: 'detached' });

  // Deleting the space on screen from the sidebar returns to the list.
  await main.getByRole('link', { name: /Spare/ }).click();
  await expect.poll(() => hash(page)).toMatch(/^#\/space\//);
  await page.getByRole('button', { name: 'Actions for Spare' }).click();
  await page.getByRole('menuitem', { name: 'Delete space' }).click();
  await page
    .getByRole('dialog', { name: 'Delete space' })
    .getByRole('button', { name: 'Delete space' })
    .click();
  await page.getByText('Deleted space “Spare”').waitFor();
  await expect.poll(() => hash(page)).toBe('#/spaces');
  await main.getByText('1 space').waitFor();
  expect(await main.getByRole('link', { name: /Spare/ }).count()).toBe(0);
});

it.each(['zh', 'en'] as const)(
  'the space list has no serious accessibility faults (%s)',
  async (lang) => {
    const page = await h.newPage({ lang });
    await openSpaces(page, bo);
    await page
      .locator('#main')
      .getByRole('link', { name: /读书笔记/ })
      .waitFor();
    await page.locator('#main a[href^="#/tag/"]').first().waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
  },
);

it('on a compact screen the space list leads to the account settings and the files', async () => {
  const page = await h.newPage({ lang: 'en', width: 400, height: 760 });
  await openSpaces(page, bo);
  const main = page.locator('#main');
  const files = main.getByRole('link', { name: /Files/ });
  await files.waitFor();
  expect(await files.getAttribute('href')).toBe('#/files');

  const avatar = main.getByRole('button', { name: 'Account: 博' });
  await avatar.focus();
  await page.keyboard.press('Enter');
  await page.getByRole('menuitem', { name: 'Get the apps' }).waitFor();
  await page.keyboard.press('Escape');
  await avatar.click();
  await page.getByRole('menuitem', { name: 'Account' }).click();
  await expect.poll(() => hash(page)).toBe('#/settings/account');
  expect(await seriousA11yViolations(page)).toEqual([]);

  const wide = await h.newPage({ lang: 'en' });
  await openSpaces(wide, bo);
  await wide
    .locator('#main')
    .getByRole('link', { name: /读书笔记/ })
    .waitFor();
  expect(
    await wide
      .locator('#main')
      .getByRole('button', { name: /^Account/ })
      .isVisible(),
  ).toBe(false);
  expect(await wide.locator('#main a[href="#/files"]').isVisible()).toBe(false);
});
