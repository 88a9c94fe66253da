// A screenshot of each screen in both languages, kept in
// build/shell-e2e/screens/ for a reviewer to look at the shell's rendering
// (not compared pixel by pixel). A new screen adds one row.
import { afterAll, beforeAll, it } from 'vitest';
import { startHarness, type Harness } from './harness';
import type { ShellPage } from './shellPage';

let h: Harness;
let spaceId = '';
const cy = { email: 'cy@example.com', password: 'cy-secret-1', name: 'Cy' };

beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
  await h.addUser(cy);
  const token = await h.apiToken(cy.email, cy.password);
  spaceId = (await h.api<{ id: string }>('POST', '/spaces', { name: 'Work' }, token)).data.id;
  const note = (body: Record<string, unknown>) =>
    h.api<{ id: string }>(
      'POST',
      '/notes',
      { body_md: 'roadmap', status: 'filed', space_id: spaceId, tags: ['plans'], ...body },
      token,
    );
  const folder = (await note({ kind: 'folder', title: 'Projects', client_id: 'cy-1' })).data.id;
  await note({ kind: 'doc', title: 'Q3 roadmap', parent_id: folder, client_id: 'cy-2' });
  await note({ kind: 'clip', title: 'A clip', client_id: 'cy-3' });
});
afterAll(() => h?.stop());

const open = (page: ShellPage, fragment: string) => page.goto(`${h.appUrl}#${fragment}`);

// In order: the account screens signed out, then the signed-in ones.
const screens: { name: string; show: (page: ShellPage) => Promise<void> }[] = [
  {
    name: 'signin',
    show: async (page) => page.locator('input[autocomplete="username"]').waitFor(),
  },
  {
    name: 'signin-advanced',
    show: async (page) => {
      await page.locator('details.advanced summary').click();
      await page.locator('input[type="url"]').waitFor();
    },
  },
  {
    name: 'register',
    show: async (page) => {
      await open(page, '/register');
      await page.locator('#reg-email').waitFor();
    },
  },
  {
    name: 'forgot-password',
    show: async (page) => {
      await open(page, '/forgot');
      await page.locator('input[type="email"]').waitFor();
    },
  },
  {
    name: 'inbox',
    show: async (page) => {
      await open(page, '/login');
      await h.signIn(page, cy.email, cy.password);
    },
  },
  {
    name: 'space',
    show: async (page) => {
      await open(page, `/space/${spaceId}`);
      await page.locator('[role="tree"] [role="treeitem"]').first().waitFor();
    },
  },
  {
    name: 'search',
    show: async (page) => {
      await open(page, '/search?q=roadmap');
      await page.locator('.search-results .list-row').first().waitFor();
    },
  },
  {
    name: 'tag',
    show: async (page) => {
      await open(page, '/tag/plans');
      await page.locator('.list-row').first().waitFor();
    },
  },
  {
    name: 'files',
    show: async (page) => {
      await open(page, '/files');
      // The storage footer shows once the listing has loaded.
      await page.locator('.files-foot').waitFor();
    },
  },
  {
    name: 'share',
    show: async (page) => {
      await open(page, '/share');
      await page.locator('.share-form textarea').waitFor();
    },
  },
  {
    name: 'settings-account',
    show: async (page) => {
      await open(page, '/settings');
      await page.getByRole('heading', { level: 2 }).first().waitFor();
    },
  },
  {
    name: 'settings-tokens',
    show: async (page) => {
      await open(page, '/settings/tokens');
      await page.locator('.token-guide').waitFor();
    },
  },
  {
    name: 'settings-about',
    show: async (page) => {
      await open(page, '/settings/about');
      await page.locator('.settings-about__server').waitFor();
    },
  },
];

it.each(['zh', 'en'] as const)('every screen in %s', async (lang) => {
  const page = await h.newPage({ lang });
  for (const screen of screens) {
    await screen.show(page);
    await page.screenshot(screen.name);
  }
  await page.close();
});
