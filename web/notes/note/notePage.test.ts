import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Attachment, Note } from '../../core/api';
import { ENRICH_MAX_POLLS, ENRICH_POLL_MS, watchEnrichment } from './enrichmentWatch';
import { toNoteSummary } from './noteSummary';
import { unarchiveStatus } from './statusTarget';

afterEach(() => vi.useRealTimers());

const note = (over: Partial<Note> = {}): Note => ({
  id: 'n1',
  kind: 'clip',
  title: 'T',
  body_md: 'x'.repeat(300),
  tags: [],
  status: 'inbox',
  space_id: null,
  parent_id: null,
  version: 1,
  visibility: 'private',
  created_at: '',
  updated_at: '',
  excerpt: '',
  source_app: 'web',
  source_url: '',
  source: {
    app: 'web',
    url: 'https://e.com',
    original_url: '',
    raw_payload: '',
    enrich_status: 'pending',
  },
  attachments: [],
  usages: [],
  ...over,
});

describe('enrichment watch', () => {
  it('reads every 2.5 s and stops at the first answer that is no longer pending', async () => {
    vi.useFakeTimers();
    const answers: Array<Note | 'offline'> = [
      note(),
      'offline',
      note({ version: 4, source: { ...note().source!, enrich_status: 'done' } }),
    ];
    let calls = 0;
    const finished: Note[] = [];
    watchEnrichment({
      get: async () => {
        const answer = answers[calls++];
        if (answer === 'offline' || !answer) throw new Error('offline');
        return answer;
      },
      onFinished: (n) => finished.push(n),
    });
    await vi.advanceTimersByTimeAsync(ENRICH_POLL_MS - 1);
    expect(calls).toBe(0);
    await vi.advanceTimersByTimeAsync(ENRICH_POLL_MS * 5);
    expect(calls).toBe(3);
    expect(finished.map((n) => n.version)).toEqual([4]);
  });

  it('gives up after the 21st read and hands over the last answer', async () => {
    vi.useFakeTimers();
    let calls = 0;
    const finished: Note[] = [];
    watchEnrichment({
      get: async () => note({ version: ++calls }),
      onFinished: (n) => finished.push(n),
    });
    await vi.advanceTimersByTimeAsync(ENRICH_POLL_MS * 40);
    expect(calls).toBe(ENRICH_MAX_POLLS);
    expect(finished.map((n) => n.version)).toEqual([ENRICH_MAX_POLLS]);
  });

  it('stopping ends the reads', async () => {
    vi.useFakeTimers();
    let calls = 0;
    const stop = watchEnrichment({ get: async () => (calls++, note()), onFinished: () => {} });
    await vi.advanceTimersByTimeAsync(ENRICH_POLL_MS * 2);
    stop();
    await vi.advanceTimersByTimeAsync(ENRICH_POLL_MS * 10);
    expect(calls).toBe(2);
  });
});

describe('unarchive', () => {
  it.each([
    [{ space_id: 's1' }, 'filed'],
    [{ space_id: null }, 'inbox'],
  ] as const)('%j goes back to %s', (place, status) => expect(unarchiveStatus(place)).toBe(status));
});

describe('note summary', () => {
  const image = (id: string, state?: string): Attachment => ({
    id,
    url: `/a/${id}`,
    preview_url: '',
    thumb_url: id === 'b' ? '' : `/t/${id}`,
    state,
    width: null,
    height: 10,
    name: id,
    size: 1,
    mime: 'image/png',
  });

  it('drops the heavy parts, cuts the excerpt and takes the first three ready images', () => {
    const summary = toNoteSummary(
      note({
        attachments: [
          image('a'),
          image('p', 'pending'),
          image('b', 'ready'),
          image('c'),
          image('d'),
        ],
      }),
    );
    expect(summary).not.toHaveProperty('body_md');
    expect(summary).not.toHaveProperty('source');
    expect(summary).not.toHaveProperty('usages');
    expect(summary.excerpt).toHaveLength(160);
    expect(summary.images).toEqual([
      { id: 'a', thumb_url: '/t/a', width: null, height: 10 },
      { id: 'b', thumb_url: '/a/b', width: null, height: 10 },
      { id: 'c', thumb_url: '/t/c', width: null, height: 10 },
    ]);
    expect(summary.image_count).toBe(5);
  });
});
