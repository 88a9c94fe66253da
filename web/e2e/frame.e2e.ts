// The application frame in real Chromium: the three layouts, Ctrl+K, the skip
// link and the landing redirects.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let page: Page;
const bo = { email: 'bo@example.com', password: 'bo-password', name: 'Bo' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(bo);
  page = await h.newPage({ lang: 'en', width: 1280, height: 800 });
  await h.signIn(page, bo.email, bo.password);
});
afterAll(() => h?.stop());

async function layout(p: Page) {
  return p.evaluate(() => {
    const box = (sel: string) => {
      const el = document.querySelector(sel);
      if (!el || getComputedStyle(el).display === 'none') return null;
      return Math.round(el.getBoundingClientRect().width);
    };
    const label = document.querySelector('.sidebar .nav-entry .nav-label');
    return {
      sidebar: box('.sidebar'),
      tabBar: box('.tab-bar'),
      labelWidth: label ? Math.round(label.getBoundingClientRect().width) : null,
      spacesEntry: box('.sidebar .rail-only'),
    };
  });
}

describe('layouts', () => {
  it.each([
    ['wide', 1280, { sidebar: 224, tabBar: null, spacesEntry: null }, true],
    ['rail', 900, { sidebar: 60, tabBar: null }, false],
    ['rail lower bound', 700, { sidebar: 60, tabBar: null }, false],
    ['narrow', 699, { sidebar: null, tabBar: 699, spacesEntry: null }, false],
  ] as const)('%s at %d px', async (_name, width, expected, labelsShown) => {
    await page.setViewportSize({ width, height: 800 });
    await expect.poll(() => layout(page)).toMatchObject(expected);
    const current = await layout(page);
    if (current.sidebar) expect((current.labelWidth ?? 0) > 1).toBe(labelsShown);
    if (width === 900) expect(current.spacesEntry).toBeGreaterThan(0);
    if (width !== 700) expect(await seriousA11yViolations(page)).toEqual([]);
  });

  it('the narrow tab bar hides in detail mode', async () => {
    await page.setViewportSize({ width: 500, height: 800 });
    await page.evaluate(() => (location.hash = '#/inbox/n-1'));
    await expect.poll(() => layout(page)).toMatchObject({ tabBar: null });
    await page.evaluate(() => (location.hash = '#/inbox'));
    await expect.poll(() => layout(page)).toMatchObject({ tabBar: 500 });
    await page.setViewportSize({ width: 1280, height: 800 });
  });
});

describe('keyboard', () => {
  it('Ctrl+K goes to search from anywhere in the frame', async () => {
    await page.evaluate(() => (location.hash = '#/files'));
    await page.locator('#main').click();
    await page.keyboard.press('Control+k');
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/search');
    const length = await page.evaluate(() => history.length);
    await page.keyboard.press('Control+k'); // already there: no new entry
    expect(await page.evaluate(() => history.length)).toBe(length);
    await page.keyboard.press('Control+Shift+K');
    expect(await page.evaluate(() => location.hash)).toBe('#/search');
  });

  it('the skip link is the first stop and moves focus to the main area, leaving the route', async () => {
    await page.evaluate(() => (location.hash = '#/inbox'));
    // The search screen shown before focused its field, and Chromium starts the
    // next Tab where a removed focused element was: start from a fresh page.
    await page.reload();
    await page.locator('#main').waitFor();
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.press('Tab');
    const skip = page.getByRole('link', { name: 'Skip to main content' });
    await expect.poll(() => skip.evaluate((el) => el === document.activeElement)).toBe(true);
    const box = await skip.boundingBox();
    expect(box && box.y >= 0).toBe(true);
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe('main');
    expect(await page.evaluate(() => location.hash)).toBe('#/inbox');
  });
});

describe('landing', () => {
  it('signed in, "#/login" lands on the inbox without a new history entry', async () => {
    await page.evaluate(() => (location.hash = '#/files'));
    const length = await page.evaluate(() => history.length);
    await page.evaluate(() => {
      history.replaceState(null, '', '#/login');
      dispatchEvent(new HashChangeEvent('hashchange'));
    });
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/inbox');
    expect(await page.evaluate(() => history.length)).toBe(length);
  });

  it('signing in on a narrow screen lands on the quick-note composer', async () => {
    const phone = await h.newPage({ lang: 'zh', width: 420, height: 800 });
    await h.signIn(phone, bo.email, bo.password);
    await expect.poll(() => phone.evaluate(() => location.hash)).toBe('#/memo');
    expect(await phone.getByRole('navigation', { name: '主导航' }).count()).toBe(1);
  });
});
