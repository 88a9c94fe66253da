// Line breaking on the account screens, measured in the real browser: an
// e-mail address stays whole beside its sentence, and a narrow window never
// leaves a footer separator dangling at the end of a line.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;

beforeAll(async () => {
  h = await startHarness({ registration: 'open' });
});
afterAll(() => h?.stop());

/** Footer items as lines of text, in reading order, skipping hidden ones. */
function footerLines(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const foot = document.querySelector('.account-foot');
    if (!foot) return [];
    const lines = new Map<number, string[]>();
    for (const item of Array.from(foot.children)) {
      const box = item.getBoundingClientRect();
      if (box.width === 0) continue;
      const top = Math.round(box.top);
      const row = [...lines.keys()].find((t) => Math.abs(t - top) < 8) ?? top;
      lines.set(row, [...(lines.get(row) ?? []), (item.textContent ?? '').trim()]);
    }
    return [...lines.entries()].sort((a, b) => a[0] - b[0]).map(([, words]) => words.join(' '));
  });
}

describe('account screen line breaks', () => {
  it('keeps the e-mail address on one line in the sent box', async () => {
    const page = await h.newPage({ lang: 'en', width: 1300 });
    await page.goto(`${h.appUrl}#/register`);
    // The sentence puts the address near the end of its first line; it must
    // move to the next line whole rather than split mid-word.
    const email = 'newcomer@example.com';
    await page.getByLabel('Email', { exact: true }).fill(email);
    await page.getByLabel('Password', { exact: true }).fill('newcomer-secret-1');
    await page.getByRole('button', { name: 'Sign up', exact: true }).click();
    const address = page.locator('.mail-address', { hasText: email });
    await address.waitFor();
    expect(await address.evaluate((el) => el.getClientRects().length)).toBe(1);
  });

  it.each([
    ['zh', 400],
    ['en', 400],
    ['zh', 1300],
  ] as const)('leaves no separator at a line end (%s, %i px)', async (lang, width) => {
    const page = await h.newPage({ lang, width });
    await page.goto(`${h.appUrl}#/login`);
    await page.locator('.account-foot .lang-switch').waitFor();
    const lines = await footerLines(page);
    expect(lines.length).toBeGreaterThan(0);
    for (const line of lines) {
      expect(line.startsWith('·')).toBe(false);
      expect(line.endsWith('·')).toBe(false);
    }
  });
});
