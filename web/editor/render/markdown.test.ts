import { beforeEach, describe, expect, it } from 'vitest';
import { saveSession } from '../../core/session';
import { HOSTILE_BODIES } from './hostileCorpus';
import { FORBIDDEN_ELEMENTS, renderMarkdown } from './markdown';

beforeEach(() => {
  localStorage.clear();
  saveSession('https://notes.example/api/v1', 'tok');
});

function parse(html: string): HTMLElement {
  const box = document.createElement('div');
  box.innerHTML = html;
  return box;
}

const URL_ATTRIBUTES = [
  'href',
  'src',
  'poster',
  'action',
  'formaction',
  'xlink:href',
  'data',
  'srcset',
  'background',
];
const LINK_OK = /^https?:\/\//;
const IMAGE_OK = /^(https?:\/\/|data:image\/|blob:)/;

/** Every way out of the page the rendered HTML still has. */
function problems(html: string): string[] {
  const found: string[] = [];
  for (const el of parse(html).querySelectorAll('*')) {
    const tag = el.tagName.toLowerCase();
    if (
      [
        'script',
        'iframe',
        'frame',
        'object',
        'embed',
        'svg',
        'math',
        'meta',
        'base',
        'link',

        'noscript',
        ...FORBIDDEN_ELEMENTS,
      ].includes(tag)
    ) {
      found.push(`<${tag}>`);
    }
    for (const attr of el.attributes) {
      const name = attr.name.toLowerCase();
      if (name.startsWith('on')) found.push(`${tag}[${name}]`);
      if (name === 'style' || name === 'form' || (name === 'target' && attr.value !== '_blank')) {
        found.push(`${tag}[${name}]`);
      }
      if (!URL_ATTRIBUTES.includes(name)) continue;
      const ok = name === 'href' ? LINK_OK : name === 'src' || name === 'poster' ? IMAGE_OK : null;
      if (!ok || !ok.test(attr.value)) found.push(`${tag}[${name}=${attr.value.slice(0, 40)}]`);
    }
  }
  return found;
}

describe('the renderer against hostile bodies', () => {
  it.each(HOSTILE_BODIES.map((body) => [body.slice(0, 70), body]))(
    'leaves no script, handler, frame, form or script address: %s',
    (_name, body) => {
      const html = renderMarkdown(body);
      expect(problems(html)).toEqual([]);
      expect(html.toLowerCase()).not.toMatch(/javascript:|vbscript:|data:text/);
    },
    // The deepest bodies take a few hundred milliseconds in jsdom alone, and
    // several times that on a busy two-core machine.
    30_000,
  );

  it('keeps the harmless content of a hostile body', () => {
    const html = renderMarkdown(
      '<form action="https://evil.example"><p>inside</p></form>\n\n**after**',
    );
    expect(parse(html).textContent).toContain('inside');
    expect(html).toContain('<strong>after</strong>');
  });

  it('prefixes ids and names so a body cannot clobber the page', () => {
    const box = parse(
      renderMarkdown('<div id="main">x</div><img name="cookie" src="https://i.example/a.png">'),
    );
    expect(box.querySelector('#main')).toBeNull();
    expect(box.querySelector('[name="cookie"]')).toBeNull();
  });
});

describe('the renderer', () => {
  it.each([
    ['a table', '| a | b |\n|---|---|\n| 1 | 2 |', 'td'],
    ['a task list', '- [x] done', 'input[type="checkbox"][checked]'],
    ['strikethrough', '~~gone~~', 'del'],
    ['a bare web address', 'see https://example.com/x', 'a[href="https://example.com/x"]'],
  ])('speaks GitHub-flavoured Markdown: %s', (_name, md, selector) => {
    expect(parse(renderMarkdown(md)).querySelector(selector)).not.toBeNull();
  });

  it.each([
    ['a web link', '[x](https://example.com/a?b=1)', 'https://example.com/a?b=1'],
    ['an http link', '<a href="http://example.com">x</a>', 'http://example.com/'],
    ['a relative link', '[x](notes/a.html)', null],
    ['a fragment link', '[x](#part)', null],
    ['a mail link', '[x](mailto:a@example.com)', null],
    ['a script link', '[x](javascript:alert(1))', null],
  ])('%s', (_name, md, href) => {
    const link = parse(renderMarkdown(md)).querySelector('a');
    expect(link?.textContent).toBe('x');
    if (href === null) {
      expect(link?.hasAttribute('href')).toBe(false);
    } else {
      expect(link?.getAttribute('href')).toBe(href);
      expect(link?.getAttribute('target')).toBe('_blank');
      expect(link?.getAttribute('rel')).toBe('noopener noreferrer nofollow');
    }
  });

  it.each([
    ['an absolute image', 'https://i.example/a.png', 'https://i.example/a.png'],
    [
      'a server path, made absolute',
      '/api/v1/attachments/AbCdEf0123',
      'https://notes.example/api/v1/attachments/AbCdEf0123',
    ],
    ['a data image', 'data:image/png;base64,iVBORw0KGgo=', 'data:image/png;base64,iVBORw0KGgo='],
    ['a script address', 'javascript:alert(1)', null],
  ])('images: %s', (_name, src, expected) => {
    const img = parse(renderMarkdown(`![p](${src})`)).querySelector('img');
    expect(img?.getAttribute('src') ?? null).toBe(expected);
    expect(img?.getAttribute('referrerpolicy')).toBe('no-referrer');
    expect(img?.getAttribute('loading')).toBe('lazy');
  });

  it('is not changed by extensions registered on the shared marked instance', async () => {
    const { marked } = await import('marked');
    marked.use({ renderer: { strong: () => '<script>hijacked()</script>' } });
    expect(renderMarkdown('**b**')).toContain('<strong>b</strong>');
  });
});
