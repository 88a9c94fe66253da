// The shared toast, dialog, menu and prompt pieces in real Chromium, on a
// fixture page served by Vite's dev server.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chromium, type Browser, type Page } from 'playwright-core';
import { startFixtureServer, type FixtureServer } from './fixtureServer';
import { CHROMIUM_FLAGS, chromiumPath } from './harness';

let server: FixtureServer;
let browser: Browser;
let url: string;

beforeAll(async () => {
  server = await startFixtureServer('pieces.html');
  url = server.url;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: CHROMIUM_FLAGS,
  });
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

async function open(): Promise<Page> {
  const page = await browser.newPage({ locale: 'en-US', viewport: { width: 1000, height: 700 } });
  page.setDefaultTimeout(20_000);
  await page.goto(url);
  await page.getByRole('button', { name: 'plain toast' }).waitFor({ timeout: 40_000 });
  return page;
}

const pieceLog = (page: Page) =>
  page.evaluate(() => (window as unknown as { pieceLog: string[] }).pieceLog);

describe('toasts across a navigation', () => {
  it('a toast without an action goes with the path change; one with an action stays and runs', async () => {
    const page = await open();
    const status = page.getByRole('status');
    await page.getByRole('button', { name: 'plain toast' }).click();
    await expect.poll(() => status.textContent()).toContain('Plain toast');
    await page.getByRole('link', { name: 'elsewhere' }).click();
    await expect.poll(() => status.textContent()).not.toContain('Plain toast');

    await page.evaluate(() => (location.hash = ''));
    await page.getByRole('button', { name: 'undo toast' }).click();
    await page.getByRole('link', { name: 'elsewhere' }).click();
    await expect.poll(() => page.evaluate(() => location.hash)).toBe('#/elsewhere');
    await page.getByRole('button', { name: 'Undo', exact: true }).click();
    expect(await pieceLog(page)).toContain('undo');
    await expect.poll(() => status.textContent()).not.toContain('Moved');
    await page.close();
  });
});

describe('menu and dialog', () => {
  it('Escape in a menu inside a dialog closes only the menu, and returns focus to its trigger', async () => {
    const page = await open();
    await page.getByRole('button', { name: 'open dialog' }).click();
    const dialog = page.getByRole('dialog', { name: 'Dialog with menu' });
    await dialog.waitFor();
    await page.getByRole('button', { name: 'Inner menu' }).click();
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('One');
    await page.keyboard.press('ArrowUp'); // wraps to the last item
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Five');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('menu').count()).toBe(0);
    expect(await dialog.isVisible()).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe(
      'Inner menu',
    );
    expect(await pieceLog(page)).not.toContain('dialog:close');
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await pieceLog(page)).toContain('dialog:close');
    await page.close();
  });

  it('a toast shown while a dialog is open sits above the backdrop and its action works', async () => {
    const page = await open();
    await page.getByRole('button', { name: 'open dialog' }).click();
    await page.getByRole('button', { name: 'toast from dialog' }).click();
    const toast = page.locator('.toast');
    await toast.waitFor();
    // Nothing covers the toast: the topmost element at its centre is the toast itself.
    const box = await toast.boundingBox();
    if (!box) throw new Error('no toast box');
    const topmost = await page.evaluate(
      ({ x, y }) => document.elementFromPoint(x, y)?.closest('.toast') != null,
      { x: box.x + box.width / 2, y: box.y + box.height / 2 },
    );
    expect(topmost).toBe(true);
    await page.getByRole('button', { name: 'Undo save' }).click();
    expect(await pieceLog(page)).toContain('undo-in-dialog');
    expect(await page.getByRole('dialog', { name: 'Dialog with menu' }).isVisible()).toBe(true);
    await page.close();
  });

  it('a menu near the bottom of the window opens upwards; choosing closes it, then runs', async () => {
    const page = await open();
    const trigger = page.getByRole('button', { name: 'Bottom menu' });
    await trigger.click();
    const list = page.getByRole('menu');
    const [listBox, triggerBox] = [await list.boundingBox(), await trigger.boundingBox()];
    expect(listBox && triggerBox && listBox.y + listBox.height <= triggerBox.y).toBe(true);
    await page.getByRole('menuitem', { name: 'Three' }).click();
    await expect.poll(() => list.count()).toBe(0);
    expect(await pieceLog(page)).toContain('menu:Three');
    await page.close();
  });

  it('a prompt with only spaces submits nothing on Enter; trimmed text otherwise', async () => {
    const page = await open();
    await page.getByRole('button', { name: 'open prompt' }).click();
    const field = page.getByLabel('Name', { exact: true });
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
    await field.fill('   ');
    await page.keyboard.press('Enter');
    expect((await pieceLog(page)).filter((e) => e.startsWith('prompt:'))).toEqual([]);
    await field.fill('  Tech notes ');
    await page.keyboard.press('Enter');
    await expect.poll(() => pieceLog(page)).toContain('prompt:Tech notes');
    await page.close();
  });
});
