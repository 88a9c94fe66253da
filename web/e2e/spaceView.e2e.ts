// The space view against the real server: a tree of nested folders and docs
// built in the page, reordered by native drag and drop and by the row menu,
// the refused drop of a folder into its own child, a move to another space,
// the trash rules, order and open folders after a reload, the filter, the
// gallery, and axe in both languages.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

interface Node {
  id: string;
  title: string;
  children: Node[];
}

let h: Harness;
let token: string;
let work: string;
let archive: string;
const ids: Record<string, string> = {};
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann' };
const sample = resolve(import.meta.dirname, '../../server/media/testdata/sample.png');

async function create(body: Record<string, unknown>): Promise<string> {
  const made = await h.api<{ id: string }>(
    'POST',
    '/notes',
    {
      body_md: '',
      status: 'filed',
      client_id: `c-${Object.keys(ids).length}-${Date.now()}`,
      ...body,
    },
    token,
  );
  expect(made.status).toBe(201);
  return made.data.id;
}

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
  token = await h.apiToken(ann.email, ann.password);
  work = (await h.api<{ id: string }>('POST', '/spaces', { name: 'Work' }, token)).data.id;
  archive = (await h.api<{ id: string }>('POST', '/spaces', { name: 'Archive' }, token)).data.id;
  for (const title of ['A', 'B', 'C', 'D'])
    ids[title] = await create({ kind: 'doc', title, space_id: work });
  ids.Photos = await create({ kind: 'doc', title: 'Photos', space_id: archive });
  const form = new FormData();
  form.append('file', new Blob([readFileSync(sample)]), 'harbour.png');
  form.append('note_id', ids.Photos);
  const uploaded = await fetch(`${h.apiUrl}/attachments`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  expect(uploaded.status).toBe(201);
});
afterAll(() => h?.stop());

const serverTree = async (space: string): Promise<Node[]> =>
  (await h.api<Node[]>('GET', `/spaces/${space}/tree`, undefined, token)).data;
const titles = (nodes: Node[]): unknown =>
  nodes.map((n) => (n.children.length ? [n.title, titles(n.children)] : n.title));
const item = (page: Page, title: string) =>
  page.locator(`li[role="treeitem"][aria-label="${title}"]`);
const row = (page: Page, title: string) => item(page, title).locator('> .tree-row');

/** A native drag of one row onto another at a height fraction of the target row. */
async function drag(page: Page, from: string, to: string, fraction: number) {
  const target = row(page, to);
  const box = await target.boundingBox();
  if (!box) throw new Error(`no row ${to}`);
  await page.dragAndDrop(
    `li[role="treeitem"][aria-label="${from}"] > .tree-row .tree-title`,
    `li[role="treeitem"][aria-label="${to}"] > .tree-row`,
    {
      targetPosition: { x: 40, y: Math.round(box.height * fraction) },
    },
  );
}

function countRequests(page: Page, method: string, pattern: RegExp) {
  const seen: string[] = [];
  page.on('request', (r) => {
    if (r.method() === method && pattern.test(r.url())) seen.push(r.url());
  });
  return seen;
}

async function runMenu(page: Page, title: string, action: string) {
  await row(page, title)
    .getByRole('button', { name: `Actions for ${title}` })
    .click();
  await page.getByRole('menuitem', { name: action }).click();
}

it('builds, reorders and moves a tree by drag and drop and by the menu, and keeps it after a reload', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  await page.evaluate((id) => (location.hash = `#/space/${id}`), work);
  const tree = page.getByRole('tree', { name: 'Doc tree' });
  await row(page, 'D').waitFor();
  await expect.poll(() => page.locator('.pane-subtitle').first().textContent()).toBe('4 notes');

  // Folders and docs made in the page: Projects › Sub, and a doc inside Projects.
  await page.getByRole('button', { name: 'New folder' }).click();
  await page.getByRole('dialog', { name: 'New folder' }).getByLabel('Folder name').fill('Projects');
  await page
    .getByRole('dialog', { name: 'New folder' })
    .getByRole('button', { name: 'Create' })
    .click();
  await row(page, 'Projects').waitFor();
  await runMenu(page, 'Projects', 'New subfolder');
  await page.getByRole('dialog', { name: 'New folder' }).getByLabel('Folder name').fill('Sub');
  await page
    .getByRole('dialog', { name: 'New folder' })
    .getByRole('button', { name: 'Create' })
    .click();
  await row(page, 'Sub').waitFor();
  await expect(await item(page, 'Projects').getAttribute('aria-expanded')).toBe('true');
  await row(page, 'Sub').getByRole('button', { name: 'New doc in Sub' }).click();
  await page.getByRole('dialog', { name: 'New doc' }).getByLabel('Doc title').fill('Deep');
  await page
    .getByRole('dialog', { name: 'New doc' })
    .getByRole('button', { name: 'Create' })
    .click();
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toMatch(new RegExp(`^#/space/${work}/.+`));
  await row(page, 'Deep').waitFor();
  ids.Deep = (await page.evaluate(() => location.hash)).split('/')[3]!;
  ids.Projects = (await row(page, 'Projects').getAttribute('data-node'))!;
  ids.Empty = await create({ kind: 'folder', title: 'Empty', space_id: work });
  await page.reload();
  await row(page, 'Empty').waitFor();
  expect(titles(await serverTree(work))).toEqual([
    'A',
    'B',
    'C',
    'D',
    ['Projects', [['Sub', ['Deep']]]],
    'Empty',
  ]);

  // A dropped after C lands between C and D (placed without A in the list).
  await drag(page, 'A', 'C', 0.85);
  await expect
    .poll(async () => titles(await serverTree(work)))
    .toEqual(['B', 'C', 'A', 'D', ['Projects', [['Sub', ['Deep']]]], 'Empty']);
  await expect
    .poll(() =>
      tree.locator(':scope > li').evaluateAll((l) => l.map((e) => e.getAttribute('aria-label'))),
    )
    .toEqual(['B', 'C', 'A', 'D', 'Projects', 'Empty']);

  // By the menu: the first node cannot move up; D moves up past A.
  await row(page, 'B').getByRole('button', { name: 'Actions for B' }).click();
  await expect(await page.getByRole('menuitem', { name: 'Move up' }).isDisabled()).toBe(true);
  await page.keyboard.press('Escape');
  await runMenu(page, 'D', 'Move up');
  await expect
    .poll(async () => titles(await serverTree(work)))
    .toEqual(['B', 'C', 'D', 'A', ['Projects', [['Sub', ['Deep']]]], 'Empty']);

  // Into a folder's middle zone: the end of its children.
  await drag(page, 'B', 'Projects', 0.5);
  await expect
    .poll(async () => titles(await serverTree(work)))
    .toEqual(['C', 'D', 'A', ['Projects', [['Sub', ['Deep']], 'B']], 'Empty']);

  // A folder dropped into its own child: refused, nothing sent, nothing changed.
  const moves = countRequests(page, 'POST', /\/move$/);
  await drag(page, 'Projects', 'Sub', 0.5);
  await drag(page, 'Projects', 'Deep', 0.2);
  await page.getByRole('button', { name: 'New doc' }).first().hover();
  expect(moves).toEqual([]);
  expect(titles(await serverTree(work))).toEqual([
    'C',
    'D',
    'A',
    ['Projects', [['Sub', ['Deep']], 'B']],
    'Empty',
  ]);

  // Order and open folders survive a reload.
  await page.reload();
  await row(page, 'Deep').waitFor();
  expect(await item(page, 'Projects').getAttribute('aria-expanded')).toBe('true');
  expect(await item(page, 'Sub').getAttribute('aria-expanded')).toBe('true');
  const stored = await page.evaluate(() =>
    JSON.parse(localStorage.getItem('note.expanded') ?? '[]'),
  );
  expect(stored).toContain(ids.Projects);
  expect(
    await tree
      .locator(':scope > li')
      .evaluateAll((l) => l.map((e) => e.getAttribute('aria-label'))),
  ).toEqual(['C', 'D', 'A', 'Projects', 'Empty']);

  // The filter keeps a nested match under its open ancestors only.
  await page.getByLabel('Filter by title').fill('dee');
  await expect
    .poll(() =>
      page
        .locator('li[role="treeitem"]')
        .evaluateAll((l) => l.map((e) => e.getAttribute('aria-label'))),
    )
    .toEqual(['Projects', 'Sub', 'Deep']);
  await page.getByLabel('Filter by title').press('Escape');
  await row(page, 'Empty').waitFor();

  // Trash: a folder with children is refused without a request; an empty one goes.
  const deletes = countRequests(page, 'DELETE', /\/notes\//);
  await runMenu(page, 'Projects', 'Move to Trash');
  const refuse = page.getByRole('dialog', { name: 'Move to Trash' });
  await refuse
    .getByText('The folder “Projects” still has 2 items. Move or delete them first.')
    .waitFor();
  await refuse.getByRole('button', { name: 'Got it' }).click();
  await refuse.waitFor({ state: 'hidden' });
  expect(deletes).toEqual([]);
  await runMenu(page, 'Empty', 'Move to Trash');
  await page
    .getByRole('dialog', { name: 'Move to Trash' })
    .getByRole('button', { name: 'Move to Trash' })
    .click();
  await page.getByText('Moved to Trash', { exact: true }).waitFor();
  await item(page, 'Empty').waitFor({ state: 'detached' });
  expect(deletes).toHaveLength(1);

  // Rename by the menu; a link saved as a clip into a folder opens there.
  await runMenu(page, 'D', 'Rename');
  const rename = page.getByRole('dialog', { name: 'Rename' });
  await rename.getByLabel('Name').fill('D2');
  await rename.getByRole('button', { name: 'Save' }).click();
  await row(page, 'D2').waitFor();
  await runMenu(page, 'Sub', 'Add link');
  const linkDialog = page.getByRole('dialog', { name: 'Save a link' });
  await linkDialog.getByText('Work / Sub', { exact: false }).first().waitFor();
  await linkDialog.getByLabel('Link or shared text').fill('http://127.0.0.1:9/clip-page');
  await linkDialog.getByRole('button', { name: 'Save' }).click();
  await page.getByText('Link added. Fetching the title and cover…').waitFor();
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toMatch(new RegExp(`^#/space/${work}/.+`));
  const clipId = (await page.evaluate(() => location.hash)).split('/')[3]!;
  await expect
    .poll(async () =>
      (await serverTree(work))
        .find((n) => n.title === 'Projects')
        ?.children[0]?.children.map((c) => c.id),
    )
    .toEqual([ids.Deep, clipId]);

  // To another space, then the toast's action opens it.
  await runMenu(page, 'A', 'Move to…');
  const dialog = page.getByRole('dialog', { name: 'Move “A”' });
  await dialog.getByLabel('Space').selectOption({ label: 'Archive' });
  await dialog.getByRole('button', { name: 'Move', exact: true }).click();
  await page.getByText('Moved to “Archive”').waitFor();
  await item(page, 'A').waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Open', exact: true }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe(`#/space/${archive}`);
  await row(page, 'A').waitFor();
  expect(titles(await serverTree(archive))).toEqual(expect.arrayContaining(['A', 'Photos']));
});

it('opens the ancestors of a deep note on a fresh device and names the folders in the trail', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  await page.evaluate(() => localStorage.removeItem('note.expanded'));
  await page.evaluate(([s, n]) => (location.hash = `#/space/${s}/${n}`), [work, ids.Deep] as const);
  await row(page, 'Deep').waitFor();
  expect(await item(page, 'Deep').getAttribute('aria-selected')).toBe('true');
  const stored = await page.evaluate(() =>
    JSON.parse(localStorage.getItem('note.expanded') ?? '[]'),
  );
  expect(stored).toContain(ids.Projects);
  expect(stored).toHaveLength(2);
  await expect
    .poll(() => page.locator('.note-crumbs > *').allTextContents())
    .toEqual(['Work', 'Projects', 'Sub', 'Deep']);
  // Arrow keys walk the visible rows.
  await row(page, 'Projects').locator('.tree-label').focus();
  await page.keyboard.press('ArrowDown');
  expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Sub');
  await page.keyboard.press('ArrowLeft');
  expect(await item(page, 'Sub').getAttribute('aria-expanded')).toBe('false');
});

it('shows the gallery of a space, opens an image’s note from the lightbox, and says when a space is gone', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, ann.email, ann.password);
  await page.evaluate((s) => (location.hash = `#/space/${s}?view=gallery`), archive);
  await page.getByText('1 image', { exact: true }).waitFor();
  await page.getByRole('button', { name: 'View image from “Photos”' }).click();
  const box = page.locator('dialog.lightbox');
  await box.waitFor();
  await box.getByRole('link', { name: 'Photos' }).click();
  await expect
    .poll(() => page.evaluate(() => location.hash))
    .toBe(`#/space/${archive}/${ids.Photos}`);
  await box.waitFor({ state: 'detached' });

  await page.evaluate((s) => (location.hash = `#/space/${s}?view=gallery`), work);
  await page.getByText('No images in this space yet').waitFor();

  // A space made elsewhere after this page loaded its list still opens.
  const later = (await h.api<{ id: string }>('POST', '/spaces', { name: 'Made elsewhere' }, token))
    .data.id;
  await page.evaluate((s) => (location.hash = `#/space/${s}`), later);
  await page.getByRole('heading', { name: 'Made elsewhere' }).waitFor();

  await page.evaluate(() => (location.hash = '#/space/no-such-space'));
  await page.getByText("This space doesn't exist or was deleted").waitFor();
  await page.getByRole('link', { name: 'View all spaces' }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/spaces');
});

it('has no serious axe findings on the space view and the gallery in both languages', async () => {
  for (const lang of ['zh', 'en'] as const) {
    const page = await h.newPage({ lang, width: 1280 });
    await h.signIn(page, ann.email, ann.password);
    await page.evaluate((s) => (location.hash = `#/space/${s}`), work);
    await row(page, 'Projects').waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.evaluate((s) => (location.hash = `#/space/${s}?view=gallery`), archive);
    await page.locator('.gallery-tile').first().waitFor();
    expect(await seriousA11yViolations(page)).toEqual([]);
    await page.close();
  }
});
