// The frame in the shell's three window widths: sidebar with labels, the
// icon rail, and the narrow layout with its tab bar.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';
import type { ShellPage } from './shellPage';

let h: Harness;
const bo = { email: 'bo@example.com', password: 'bo-password', name: 'Bo' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(bo);
});
afterAll(() => h?.stop());

function layout(page: ShellPage) {
  return page.evaluate(() => {
    const width = (sel: string) => {
      const el = document.querySelector(sel);
      if (!el || getComputedStyle(el).display === 'none') return null;
      return Math.round(el.getBoundingClientRect().width);
    };
    const label = document.querySelector('.sidebar .nav-entry .nav-label');
    const sidebar = width('.sidebar');
    return {
      sidebar,
      tabBar: width('.tab-bar'),
      labels: sidebar && label ? label.getBoundingClientRect().width > 1 : null,
    };
  });
}

it.each([
  ['wide', 1300, { sidebar: 224, tabBar: null, labels: true }],
  ['rail', 900, { sidebar: 60, tabBar: null, labels: false }],
  // The shell's narrowest window.
  ['narrow', 420, { sidebar: null, tabBar: 420, labels: null }],
] as const)('%s window (%d px)', async (name, width, expected) => {
  const page = await h.newPage({ lang: 'en', width });
  await h.signIn(page, bo.email, bo.password);
  await expect.poll(() => layout(page)).toEqual(expected);
  // Narrow, signing in lands on the quick-note composer; otherwise on the inbox.
  expect(await page.evaluate(() => location.hash)).toBe(width < 700 ? '#/memo' : '#/inbox');
  await page.screenshot(`frame-${name}`);
  await page.close();
});
