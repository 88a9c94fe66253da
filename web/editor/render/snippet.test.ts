import { describe, expect, it } from 'vitest';
import { HOSTILE_SNIPPETS } from './hostileCorpus';
import { sanitizeSnippet } from './snippet';

describe('the snippet sanitiser', () => {
  it.each([
    [
      'keeps mark without attributes',
      '<mark class="x" data-a="1" onclick="y()">hit</mark> rest',
      '<mark>hit</mark> rest',
    ],
    [
      'reduces other elements to text',
      '<b>bold</b> <a href="https://a.example">link</a>',
      'bold link',
    ],
    ['keeps escaped text escaped', '&lt;script&gt; a &amp; b', '&lt;script&gt; a &amp; b'],
    ['drops script bodies', 'a<script>steal()</script>b', 'ab'],
    ['flattens nesting inside mark', '<mark><i>it</i>alic</mark>', '<mark>italic</mark>'],
  ])('%s', (_name, input, expected) => {
    expect(sanitizeSnippet(input)).toBe(expected);
  });

  it.each(HOSTILE_SNIPPETS.map((s) => [s]))('leaves only mark elements: %s', (snippet) => {
    const box = document.createElement('div');
    box.innerHTML = sanitizeSnippet(snippet);
    for (const el of box.querySelectorAll('*')) {
      expect(el.tagName).toBe('MARK');
      expect(el.attributes.length).toBe(0);
    }
  });
});
