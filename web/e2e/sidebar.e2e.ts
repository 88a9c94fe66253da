// The sidebar's spaces, tags and inbox count come from the server.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
const cy = { email: 'cy@example.com', password: 'cy-password', name: 'Chen Yu' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(cy);
  const token = await h.apiToken(cy.email, cy.password);
  for (const name of ['读书笔记', 'Work']) {
    const made = await h.api('POST', '/spaces', { name }, token);
    expect(made.status).toBeLessThan(300);
  }
  const tags = Array.from({ length: 13 }, (_, i) => `t${String(i + 1).padStart(2, '0')}`);
  for (let i = 0; i < 3; i++) {
    const made = await h.api(
      'POST',
      '/notes',
      {
        kind: 'memo',
        body_md: `note ${i}`,
        tags: i === 0 ? tags : ['t01'],
        status: 'inbox',
        client_id: `c-${i}`,
      },
      token,
    );
    expect(made.status).toBeLessThan(300);
  }
});
afterAll(() => h?.stop());

it('shows the spaces, the first 12 tags with a toggle, and the inbox count', async () => {
  const page = await h.newPage({ lang: 'en' });
  await h.signIn(page, cy.email, cy.password);
  const nav = page.getByRole('navigation', { name: 'Main navigation' });
  await nav.getByRole('link', { name: /读书笔记/ }).waitFor();
  expect(await nav.getByRole('link', { name: /^Work/ }).count()).toBe(1);
  await expect.poll(() => nav.getByRole('link', { name: /^Inbox/ }).textContent()).toContain('3');

  const tagLinks = nav.locator('a[href^="#/tag/"]');
  await expect.poll(() => tagLinks.count()).toBe(12);
  await nav.getByRole('button', { name: 'All 13 tags' }).click();
  expect(await tagLinks.count()).toBe(13);
  await nav.getByRole('button', { name: 'Show less' }).click();
  expect(await tagLinks.count()).toBe(12);

  await nav.getByRole('link', { name: /^#t01/ }).click();
  await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/tag/t01');
  expect(await nav.getByRole('link', { name: /^#t01/ }).getAttribute('aria-current')).toBe('page');
});
