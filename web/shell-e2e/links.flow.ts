// A link to the product's site leaves the shell for the system browser (here
// a recording stand-in); the window keeps showing the app.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
beforeAll(async () => {
  h = await startHarness();
});
afterAll(() => h?.stop());

it.each([
  ['en', 'About Pennory', 'note/site/en/'],
  ['zh', '了解Pennory', 'note/site/'],
] as const)('the footer site link (%s) opens the system browser', async (lang, name, path) => {
  const page = await h.newPage({ lang });
  await page.getByRole('link', { name }).click();
  await expect.poll(() => page.openedUrls()).toEqual([`${h.origin}/${path}`]);
  expect(await page.url()).toMatch(/^pennory:\/\/localhost\//);
  await page.locator('input[autocomplete="username"]').waitFor();
  await page.close();
});
