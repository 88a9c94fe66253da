import { beforeEach, describe, expect, it } from 'vitest';
import { saveSession } from '../../core/session';
import {
  attachmentRefPattern,
  displayUrlMap,
  referencedAttachmentIds,
  resolveAttachmentRefs,
  storeAttachmentRefs,
} from './attachmentRefs';

const A = 'AbCdEf0123';
const B = 'zzzzzzzzzzzzzzzzzzzz';
const UNKNOWN = 'Unknown9999';

beforeEach(() => {
  localStorage.clear();
  saveSession('https://notes.example/api/v1', 'tok');
});

const map = () =>
  displayUrlMap([
    {
      id: A,
      url: `attachments/${A}?v=full&sig=1`,
      preview_url: `attachments/${A}?v=preview&sig=2`,
    },
    { id: B, url: `https://cdn.example/x/attachments/${B}?s=9`, preview_url: '' },
  ]);

describe('the reference pattern', () => {
  it.each([
    ['a bare path', `attachments/${A}`, [`attachments/`, A, undefined]],
    ['a query', `/api/v1/attachments/${A}?v=thumb`, [`/api/v1/attachments/`, A, '?v=thumb']],
    [
      'an absolute address',
      `https://h.example/attachments/${A}?x=1`,
      ['https://h.example/attachments/', A, '?x=1'],
    ],
    ['inside Markdown image syntax', `![p](/attachments/${A})`, ['/attachments/', A, undefined]],
    ['inside an HTML attribute', `<img src="attachments/${A}">`, ['attachments/', A, undefined]],
  ])('matches %s', (_name, text, groups) => {
    const match = [...text.matchAll(attachmentRefPattern())][0];
    expect(match?.slice(1)).toEqual(groups);
  });

  it.each([
    ['an id of 9 characters', 'attachments/abcdefghi'],
    ['a non-ASCII id', 'attachments/ééééééééééé'],
    ['no "attachments/"', `attachment/${A}`],
  ])('does not match %s', (_name, text) => {
    expect([...text.matchAll(attachmentRefPattern())]).toEqual([]);
  });

  it('takes at most 40 id characters and stops at the first non-id character', () => {
    const long = 'a'.repeat(45);
    expect([...`attachments/${long}`.matchAll(attachmentRefPattern())][0]?.[2]).toBe(
      'a'.repeat(40),
    );
    expect([...`attachments/${A}-b`.matchAll(attachmentRefPattern())][0]?.[2]).toBe(A);
  });
});

describe('resolving and storing references', () => {
  it.each([
    [
      'a stored path becomes the absolute preview address',
      `![a](/api/v1/attachments/${A})`,
      `![a](https://notes.example/api/v1/attachments/${A}?v=preview&sig=2)`,
    ],
    [
      'an old signed address is replaced, query included',
      `![a](https://old.example/api/v1/attachments/${A}?v=preview&sig=old)`,
      `![a](https://notes.example/api/v1/attachments/${A}?v=preview&sig=2)`,
    ],
    [
      'without a preview the full address is used',
      `<img src="/x/attachments/${B}">`,
      `<img src="https://cdn.example/x/attachments/${B}?s=9">`,
    ],
    [
      'an unknown id stays as it is',
      `![u](/api/v1/attachments/${UNKNOWN}?v=1)`,
      `![u](/api/v1/attachments/${UNKNOWN}?v=1)`,
    ],
  ])('resolve: %s', (_name, stored, shown) => {
    expect(resolveAttachmentRefs(stored, map())).toBe(shown);
  });

  it.each([
    [
      'an absolute address with a query loses scheme, host and query',
      `![a](https://notes.example/api/v1/attachments/${A}?v=preview&sig=2)`,
      `![a](/api/v1/attachments/${A})`,
    ],
    [
      'a reference on another host keeps that address path',
      `![b](https://cdn.example/x/attachments/${B}?s=9)`,
      `![b](/x/attachments/${B})`,
    ],
    [
      'an unknown id stays as it is',
      `![u](https://notes.example/api/v1/attachments/${UNKNOWN}?v=1)`,
      `![u](https://notes.example/api/v1/attachments/${UNKNOWN}?v=1)`,
    ],
  ])('store: %s', (_name, shown, stored) => {
    expect(storeAttachmentRefs(shown, map())).toBe(stored);
  });

  it('open and save leave a stored body exactly as it was, however often', () => {
    const stored = [
      `# Trip`,
      `![a](/api/v1/attachments/${A}) and again /api/v1/attachments/${A}`,
      `<img src="/x/attachments/${B}"> ![u](/api/v1/attachments/${UNKNOWN})`,
    ].join('\n');
    let body = stored;
    for (let round = 0; round < 3; round++) {
      const shown = resolveAttachmentRefs(body, map());
      expect(resolveAttachmentRefs(shown, map())).toBe(shown);
      body = storeAttachmentRefs(shown, map());
      expect(body).toBe(stored);
    }
  });

  it('a display address with "$&" or a closing parenthesis in its query neither expands nor grows', () => {
    const odd = displayUrlMap([
      { id: A, url: '', preview_url: `https://notes.example/api/v1/attachments/${A}?s=$&t=a)b` },
    ]);
    const stored = `![a](/api/v1/attachments/${A})`;
    const shown = resolveAttachmentRefs(stored, odd);
    expect(shown).toBe(`![a](https://notes.example/api/v1/attachments/${A}?s=$&t=a)b)`);
    expect(resolveAttachmentRefs(shown, odd)).toBe(shown);
    expect(storeAttachmentRefs(shown, odd)).toBe(stored);
  });

  it('a preview served from another path still stores the attachment path', () => {
    const elsewhere = displayUrlMap([
      { id: A, url: '', preview_url: 'https://img.example/p/123.webp?sig=1' },
    ]);
    const shown = resolveAttachmentRefs(`![a](/api/v1/attachments/${A})`, elsewhere);
    expect(shown).toBe('![a](https://img.example/p/123.webp?sig=1)');
    expect(storeAttachmentRefs(shown, elsewhere)).toBe(`![a](/api/v1/attachments/${A})`);
  });

  it('lists the ids of all references, known or not', () => {
    const text = `![a](/attachments/${A}) ![b](https://h/attachments/${B}?q) attachments/${A} attachments/${UNKNOWN}`;
    expect([...referencedAttachmentIds(text)].sort()).toEqual([A, UNKNOWN, B].sort());
  });
});
