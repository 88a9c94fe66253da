import { describe, expect, it } from 'vitest';
import { ApiError, NetworkError } from '../../core/api';
import { translate } from '../../i18n/core';
import { attemptContent, attemptKeeper } from './attemptId';
import { addImages, MAX_MEMO_IMAGES, uploadName } from './memoImages';
import { goesToOutbox, quickNoteBody } from './quickNoteBody';

describe('the creation body', () => {
  it.each([
    [
      'text only',
      { text: '  hello \n', tags: ['a'], imageCount: 0, device: 'web' },
      {
        kind: 'memo',
        body_md: 'hello',
        tags: ['a'],
        status: 'inbox',
        source: { app: 'manual', device: 'web' },
      },
    ],
    [
      'images without text get the images title',
      { text: ' ', tags: [], imageCount: 3, device: 'windows' },
      {
        kind: 'memo',
        title: translate('memo.imagesTitle', { count: 3 }),
        body_md: '',
        tags: [],
        status: 'inbox',
        source: { app: 'manual', device: 'windows' },
      },
    ],
    [
      'text with images keeps no title',
      { text: 'look', tags: [], imageCount: 2, device: 'web' },
      {
        kind: 'memo',
        body_md: 'look',
        tags: [],
        status: 'inbox',
        source: { app: 'manual', device: 'web' },
      },
    ],
  ])('%s', (_, input, body) => {
    expect(quickNoteBody(input)).toEqual(body);
  });

  const api = (status: number) => new ApiError(status, String(status), 'x', null);
  it.each([
    [new NetworkError(), true],
    [api(500), true],
    [api(503), true],
    [api(499), false],
    [api(413), false],
    [api(401), false],
    [new Error('other'), false],
  ])('%s goes to the outbox: %s', (error, queued) => {
    expect(goesToOutbox(error)).toBe(queued);
  });
});

describe('adding images', () => {
  const png = (name: string, size = 10) => ({ name, type: 'image/png', size });

  it.each([
    [
      '25 images to an empty composer',
      0,
      25,
      20,
      translate('memo.tooManyImages', { max: 20, count: 5 }),
    ],
    ['3 more to 19', 19, 3, 1, translate('memo.tooManyImages', { max: 20, count: 2 })],
    ['5 to 5', 5, 5, 5, null],
    ['any to a full composer', 20, 1, 0, translate('memo.tooManyImages', { max: 20, count: 1 })],
  ])('%s', (_, attached, added, accepted, message) => {
    const files = Array.from({ length: added }, (__, i) => png(`p${i}.png`));
    const result = addImages(attached, files);
    expect(result.accepted).toEqual(files.slice(0, accepted));
    expect(result.message).toBe(message);
  });

  it('reports a PDF, an empty file and one byte too many, and keeps the rest', () => {
    const files = [
      { name: 'doc.pdf', type: 'application/pdf', size: 10 },
      png('ok.png'),
      png('empty.png', 0),
      png('edge.png', 20 * 1024 * 1024),
      png('big.png', 20 * 1024 * 1024 + 1),
    ];
    const result = addImages(0, files);
    expect(result.accepted.map((f) => f.name)).toEqual(['ok.png', 'edge.png']);
    expect(result.message?.split(translate('memo.errorSep'))).toHaveLength(3);
    expect(result.message).toContain('doc.pdf');
    expect(MAX_MEMO_IMAGES).toBe(20);
  });

  it.each([
    ['shot.png', 'shot.png'],
    ['', 'image'],
  ])('a file named "%s" uploads as "%s"', (name, sent) => {
    expect(uploadName({ name })).toBe(sent);
  });
});

describe('the client id of an attempt', () => {
  it('stays while the content is unchanged and renews after a change or an end', () => {
    let n = 0;
    const keeper = attemptKeeper(() => `id${++n}`);
    const a = attemptContent('hi', ['t'], []);
    expect(keeper.idFor(a)).toBe('id1');
    expect(keeper.idFor(attemptContent(' hi ', ['t'], []))).toBe('id1');
    expect(keeper.idFor(attemptContent('hi', ['t', 'u'], []))).toBe('id2');
    expect(keeper.idFor(attemptContent('hi', ['t', 'u'], ['img']))).toBe('id3');
    keeper.reset();
    expect(keeper.idFor(attemptContent('hi', ['t', 'u'], ['img']))).toBe('id4');
  });
});
