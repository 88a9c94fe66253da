// Themes in real Chromium against the real server: the first paint after a
// reload, contrast blocking a save, the site theme on the sign-in page, theme
// files, the system scheme, and accessibility under every preset.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let admin: Page;
const ann = { email: 'ann@example.com', password: 'ann-password', name: 'Ann', admin: true };
const bo = { email: 'bo@example.com', password: 'bo-password', name: 'Bo' };

beforeAll(async () => {
  h = await startHarness();
  await h.addUser(ann);
  await h.addUser(bo);
  admin = await h.newPage({ lang: 'en', width: 1280, height: 900 });
  await h.signIn(admin, ann.email, ann.password);
});
afterAll(() => h?.stop());

async function openAppearance(page: Page) {
  await page.evaluate(() => (location.hash = '#/settings/appearance'));
  await page.locator('.appearance').waitFor();
}

const rootVar = (page: Page, name: string) =>
  page.evaluate((n) => getComputedStyle(document.documentElement).getPropertyValue(n).trim(), name);

describe('personal theme', () => {
  it('is already painted when the page has parsed, before the UI module runs', async () => {
    const page = await h.newPage({ lang: 'en' });
    await h.signIn(page, bo.email, bo.password);
    await openAppearance(page);
    await page.getByRole('radio', { name: 'Brick red' }).click();
    await page.getByRole('radio', { name: 'Serif', exact: true }).click();
    await page.getByRole('button', { name: 'Save as my preference' }).click();
    await page.getByText('Saved to your account.').waitFor();
    expect(await rootVar(page, '--accent')).toBe('#b4442c');

    // Reload with the UI's code refused: whatever shows now came from the
    // inline start script and the cache alone.
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = getComputedStyle(document.documentElement);
        (window as unknown as { firstPaint: unknown }).firstPaint = {
          accent: style.getPropertyValue('--accent').trim(),
          font: style.getPropertyValue('--font-read').trim(),
          base: document.documentElement.getAttribute('data-base'),
          ui: Boolean(document.querySelector('#root')?.childElementCount),
        };
      });
    });
    await page.route('**/*.js', (route) => route.abort());
    await page.reload();
    await page.waitForFunction(() => 'firstPaint' in window);
    const first = await page.evaluate(
      () => (window as unknown as { firstPaint: unknown }).firstPaint,
    );
    expect(first).toMatchObject({ accent: '#b4442c', ui: false });
    expect((first as { font: string }).font).toMatch(/^'Songti SC'/);

    await page.unroute('**/*.js');
    await page.reload();
    await page.locator('#main').waitFor();
    expect(await page.locator('style#theme-runtime').count()).toBe(1);
    expect(await rootVar(page, '--accent')).toBe('#b4442c');
    // A signed-in start never loads the account pages; the language choice is styled anyway.
    await openAppearance(page);
    const option = page.locator('.lang-segmented .lang-option').first();
    expect(await option.evaluate((el) => getComputedStyle(el).borderTopStyle)).toBe('none');
  });

  it('a contrast failure blocks saving with its message', async () => {
    const page = await h.newPage({ lang: 'zh' });
    await h.signIn(page, bo.email, bo.password);
    await openAppearance(page);
    await page.getByRole('textbox', { name: '自定义色值（#rrggbb）' }).fill('#f4f4f4');
    const alert = page.locator('.contrast-panel[role="alert"]');
    await alert.getByText('颜色对比度不足，不能保存').waitFor();
    await expect
      .poll(() => alert.innerText())
      .toMatch(/浅色：强调色按钮 \/ 主背景 对比度 1\.\d\d:1，低于 1\.5:1/);
    expect(await page.getByRole('button', { name: '保存为我的偏好' }).isDisabled()).toBe(true);
    expect(await page.locator('.appearance-status').innerText()).toBe('对比度不达标，不能保存');
  });
});

describe('site theme', () => {
  let exported = '';

  it('the administrator sets it and a signed-out browser sees it on sign-in', async () => {
    await openAppearance(admin);
    await admin.getByRole('radio', { name: /^Soft/ }).click();
    await admin.getByRole('radio', { name: 'Indigo' }).click();
    await admin.getByLabel('Template name').fill('Team look');
    await admin.getByLabel('Template ID').fill('team-look');
    await admin.getByRole('button', { name: 'Set as site default' }).click();
    await admin.getByText('“Team look” is now the site default').waitFor();

    const visitor = await h.newPage({ lang: 'en' });
    await visitor.goto(h.appUrl);
    await visitor.locator('input[autocomplete="username"]').waitFor();
    await expect.poll(() => rootVar(visitor, '--accent')).toBe('#4f46b8');
    expect(await visitor.evaluate(() => document.documentElement.dataset.base)).toBe('soft');
    await visitor.getByText('Team look').waitFor();
  });

  it('exports a file that imports back to the same theme', async () => {
    const download = admin.waitForEvent('download');
    await admin.getByRole('button', { name: 'Export JSON' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('team-look.theme.json');
    exported = readFileSync((await file.path())!, 'utf8');
    expect(exported.endsWith('}\n')).toBe(true);
    expect(JSON.parse(exported)).toEqual({
      schema: 1,
      id: 'team-look',
      name: 'Team look',
      base: 'soft',
      colors: { light: { accent: '#4f46b8' } },
    });

    await admin.getByRole('radio', { name: /^Paper/ }).click();
    await admin.locator('input[type="file"]').setInputFiles({
      name: 'team-look.theme.json',
      mimeType: 'application/json',
      buffer: Buffer.from(exported),
    });
    await admin.getByText('Loaded “Team look”.').waitFor();
    expect(await admin.getByRole('radio', { name: /^Soft/ }).getAttribute('aria-checked')).toBe(
      'true',
    );
    expect(await admin.getByRole('radio', { name: 'Indigo' }).getAttribute('aria-checked')).toBe(
      'true',
    );
  });

  it('refuses a tampered file and changes nothing', async () => {
    await admin.getByRole('radio', { name: /^Crisp/ }).click();
    const tampered = exported.replace('"#4f46b8"', '"#4f46b8;} body{display:none}"');
    await admin.locator('input[type="file"]').setInputFiles({
      name: 'team-look.theme.json',
      mimeType: 'application/json',
      buffer: Buffer.from(tampered),
    });
    const banner = admin.locator('.appearance-import-errors');
    await banner.getByText("Template wasn't imported:").waitFor();
    expect(await banner.locator('li').allInnerTexts()).toEqual([
      'colors.light.accent Invalid value',
    ]);
    expect(await admin.getByRole('radio', { name: /^Crisp/ }).getAttribute('aria-checked')).toBe(
      'true',
    );
    expect(await admin.locator('.appearance').innerText()).not.toContain('display:none');
  });
});

describe('colour mode', () => {
  it('system mode follows the emulated preference, metas included', async () => {
    const page = await h.newPage({ lang: 'en' });
    await h.signIn(page, bo.email, bo.password);
    await openAppearance(page);
    await page.getByRole('radio', { name: 'System' }).click();
    await page.emulateMedia({ colorScheme: 'dark' });
    await expect.poll(() => rootVar(page, '--bg')).toBe('#16181b');
    const meta = () => page.locator('meta[name="theme-color"]').first().getAttribute('content');
    await expect.poll(meta).toBe('#1b1d21');
    expect(await page.evaluate(() => document.documentElement.hasAttribute('data-theme'))).toBe(
      false,
    );
    await page.emulateMedia({ colorScheme: 'light' });
    await expect.poll(() => rootVar(page, '--bg')).toBe('#ffffff');
    await page.getByRole('radio', { name: 'Dark' }).first().click();
    await expect.poll(() => rootVar(page, '--bg')).toBe('#16181b');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
  });
});

describe('accessibility under every preset', () => {
  it.each(['crisp', 'paper', 'soft'] as const)('%s, light and dark', async (base) => {
    const token = await h.apiToken(ann.email, ann.password);
    const doc = { schema: 1, id: 'personal', name: '我的偏好', base };
    expect((await h.api('PUT', '/prefs/theme', doc, token)).status).toBe(200);
    expect(
      (await h.api('PUT', '/theme/site', { ...doc, id: 'site', name: 'Site' }, token)).status,
    ).toBe(200);

    await admin.reload();
    await openAppearance(admin);
    await expect.poll(() => admin.evaluate(() => document.documentElement.dataset.base)).toBe(base);
    const visitor = await h.newPage({ lang: 'zh' });
    await visitor.goto(h.appUrl);
    await visitor.locator('input[autocomplete="username"]').waitFor();
    await expect
      .poll(() => visitor.evaluate(() => document.documentElement.dataset.base))
      .toBe(base);
    for (const scheme of ['light', 'dark'] as const) {
      for (const page of [admin, visitor]) {
        await page.emulateMedia({ colorScheme: scheme });
        expect(await seriousA11yViolations(page), `${base} ${scheme} ${page.url()}`).toEqual([]);
      }
    }
  });
});
