// The note page against the real server: editing and saving, images,
// the link dialog, code block languages, the table of contents, a clip whose
// details arrive while it is open, smart suggestions without a classifier,
// and accessibility in both languages.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { seriousA11yViolations, startHarness, type Harness } from './harness';

let h: Harness;
let token: string;
let site: Server;
let siteUrl: string;
let releasePage: () => void = () => {};
const pageReleased = new Promise<void>((r) => (releasePage = r));
const EMAIL = 'nora@example.com';
const PASSWORD = 'secret-pass-1';

// A 1×1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

beforeAll(async () => {
  // The clip's page: held until the note page has shown the fetch running, so
  // that no speed of the machine lets the details arrive before the page.
  site = createServer((_req, res) => {
    void pageReleased.then(() => {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end(
        '<html><head><title>Fixture page</title>' +
          '<meta property="og:description" content="A page for the clip test">' +
          '<meta property="og:site_name" content="Fixture"></head><body>x</body></html>',
      );
    });
  });
  await new Promise<void>((r) => site.listen(0, '127.0.0.1', r));
  siteUrl = `http://127.0.0.1:${(site.address() as AddressInfo).port}/article`;
  h = await startHarness({ serveArgs: ['--allow-private-fetch'] });
  await h.addUser({ email: EMAIL, password: PASSWORD, name: 'Nora' });
  token = await h.apiToken(EMAIL, PASSWORD);
});

afterAll(async () => {
  releasePage();
  await h?.stop();
  site?.close();
});

async function createNote(body_md: string, extra: Record<string, unknown> = {}): Promise<string> {
  const { status, data } = await h.api<{ id: string }>(
    'POST',
    '/notes',
    {
      kind: 'doc',
      title: 'Test note',
      body_md,
      status: 'inbox',
      client_id: `c-${Math.random()}`,
      ...extra,
    },
    token,
  );
  expect(status).toBeLessThan(300);
  return data.id;
}

async function readNote(id: string) {
  return (
    await h.api<{ body_md: string; version: number }>('GET', `/notes/${id}`, undefined, token)
  ).data;
}

async function openNote(page: Page, id: string) {
  await page.goto(`${h.appUrl}#/note/${id}`);
  await page.locator('.editor-surface').waitFor();
}

async function signedInPage(lang: 'zh' | 'en' = 'en', width = 1280): Promise<Page> {
  const page = await h.newPage({ lang, width });
  await h.signIn(page, EMAIL, PASSWORD);
  return page;
}

async function waitSaved(page: Page) {
  await page.locator('.note-save-saved').waitFor();
}

describe('note page', () => {
  let page: Page;
  beforeAll(async () => {
    page = await signedInPage('en');
  });

  it('keeps an edit across a reload, and leaves untouched Markdown as written', async () => {
    const original = 'First paragraph.\n\n* starred list\n* second\n\n<div>kept html</div>\n';
    const id = await createNote(original);
    await openNote(page, id);
    await page.locator('.editor-surface p').first().click();
    await page.keyboard.press('End');
    await page.keyboard.type(' Added words.');
    // Typing keeps the editor's shortcuts: "## " starts a heading.
    await page.keyboard.press('Enter');
    await page.keyboard.type('## Typed heading');
    await page.locator('.editor-surface h2', { hasText: 'Typed heading' }).waitFor();
    await waitSaved(page);
    expect((await readNote(id)).body_md).toBe(
      original.replace('First paragraph.', 'First paragraph. Added words.\n\n## Typed heading'),
    );
    await page.reload();
    await page.locator('.editor-surface').waitFor();
    await expect
      .poll(() => page.locator('.editor-surface p').first().textContent())
      .toContain('Added words.');
  });

  it('links the selection through the link dialog, with long addresses', async () => {
    const id = await createNote('link me');
    await openNote(page, id);
    await page.locator('.editor-surface p').first().dblclick();
    await page.getByRole('button', { name: 'Add link' }).click();
    const field = page.getByRole('dialog').getByRole('textbox');
    const long = `example.com/${'a'.repeat(400)}`;
    await field.fill(long);
    expect((await field.inputValue()).length).toBe(long.length);
    await page.getByRole('dialog').getByRole('button', { name: 'OK' }).click();
    await waitSaved(page);
    expect((await readNote(id)).body_md).toContain(`](https://${long})`);
  });

  it('keeps a long code line from widening the page on a narrow window', async () => {
    const id = await createNote(`\`\`\`\n${'x'.repeat(200)}\n\`\`\``);
    await page.setViewportSize({ width: 400, height: 800 });
    try {
      await openNote(page, id);
      const scroll = page.locator('.note-scroll');
      expect(await scroll.evaluate((el) => el.scrollWidth - el.clientWidth)).toBe(0);
    } finally {
      await page.setViewportSize({ width: 1280, height: 800 });
    }
  });

  it('sets a code block language with the picker', async () => {
    const id = await createNote('```\nprint("hi")\n```');
    await openNote(page, id);
    const select = page.getByRole('combobox', { name: 'Code language' });
    await select.focus();
    await select.selectOption('python');
    await page.locator('.code-block[data-language="python"]').waitFor();
    await page.locator('.code-block .hljs-built_in, .code-block .hljs-string').first().waitFor();
    await waitSaved(page);
    expect((await readNote(id)).body_md).toBe('```python\nprint("hi")\n```');
  });

  it('uploads chosen images one after another and stops at the first failure', async () => {
    const id = await createNote('Images:');
    await openNote(page, id);
    const uploads: string[] = [];
    page.on('request', (r) => {
      if (r.method() === 'POST' && r.url().endsWith('/attachments')) uploads.push(r.url());
    });
    await page.locator('.editor-surface p').first().click();
    await page.keyboard.press('End');
    await page.locator('.editor-toolbar input[type="file"]').setInputFiles([
      { name: 'one.png', mimeType: 'image/png', buffer: PNG },
      { name: 'empty.png', mimeType: 'image/png', buffer: Buffer.alloc(0) },
      { name: 'three.png', mimeType: 'image/png', buffer: PNG },
    ]);
    await page.getByRole('alert').filter({ hasText: 'empty.png' }).waitFor();
    expect(uploads).toHaveLength(1);
    await expect.poll(() => page.locator('.editor-surface img').count()).toBe(1);
    await waitSaved(page);
    const body = (await readNote(id)).body_md;
    expect(body).toMatch(/!\[one\.png\]\(\/api\/v1\/attachments\/[0-9A-Za-z]+\)/);
    expect(body).not.toContain('three.png');
  });

  it('jumps to a heading from the table of contents', async () => {
    const filler = Array.from({ length: 40 }, (_, i) => `Paragraph ${i} of filler text.`).join(
      '\n\n',
    );
    const id = await createNote(
      `# Start\n\n${filler}\n\n## Middle\n\n${filler}\n\n## End\n\n${filler}`,
    );
    await openNote(page, id);
    const toc = page.getByRole('navigation', { name: 'Contents' });
    await toc.getByRole('button', { name: 'End' }).click();
    await expect
      .poll(async () => {
        const [heading, area] = await Promise.all([
          page.locator('.editor-surface h2', { hasText: 'End' }).boundingBox(),
          page.locator('.note-scroll').boundingBox(),
        ]);
        return Math.abs((heading?.y ?? 0) - (area?.y ?? 0)) < 30;
      })
      .toBe(true);
    await expect.poll(() => toc.locator('[aria-current="location"]').textContent()).toBe('End');
  });

  it('shows a clip whose details arrive while the page is open', async () => {
    const { data } = await h.api<{ id: string }>(
      'POST',
      '/share',
      { text: `Look at this ${siteUrl}，nice`, device: 'e2e', client_id: 'clip-1' },
      token,
    );
    await openNote(page, data.id);
    const card = page.getByRole('region', { name: 'Source' });
    await card.getByText('Fetching details').waitFor();
    releasePage();
    await card.getByText('Fixture page').waitFor({ timeout: 20_000 });
    await card.getByText('Details fetched').waitFor();
    expect(await card.getByRole('link').getAttribute('href')).toBe(siteUrl);
  });

  it('says so when the server has no classifier', async () => {
    const id = await createNote('something to classify');
    await openNote(page, id);
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('menuitem', { name: 'Smart suggestions' }).click();
    await page.getByText('Auto-classification is not configured.', { exact: false }).waitFor();
    expect(await page.getByRole('button', { name: 'Retry' }).count()).toBe(0);
  });

  it.each(['zh', 'en'] as const)('has no serious accessibility problems (%s)', async (lang) => {
    const p = await signedInPage(lang);
    const id = await createNote(
      '# Heading\n\ntext\n\n## Second\n\n```js\nlet a = 1;\n```\n\n- [ ] task',
    );
    await openNote(p, id);
    await p.locator('.code-block').waitFor();
    expect(await seriousA11yViolations(p)).toEqual([]);
  });
});
