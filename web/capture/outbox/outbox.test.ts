import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createNote } from '../../core/api';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { createTranslator } from '../../i18n/translate';
import { createOutbox, FLUSH_INTERVAL_MS, type Outbox } from './createOutbox';
import { indexedDbOutbox, type OutboxDatabase } from './outboxDatabase';
import { outboxRecord, type OutboxOwner, type OutboxRecord } from './outboxRecord';
import { refusalMessage } from './refusalMessage';
import { syncBadgeLabel } from './syncBadgeLabel';

const ANN: OutboxOwner = { base_url: 'https://a.example/api/v1', user_id: 'u-ann' };
const BOB: OutboxOwner = { base_url: 'https://a.example/api/v1', user_id: 'u-bob' };

let server: FakeServer;
let db: OutboxDatabase;
let account: OutboxOwner | null;
let signedIn: boolean;
let box: Outbox;
let sentCalls: number;

function makeOutbox(): Outbox {
  const made = createOutbox({
    db,
    send: (note) => createNote(note),
    signedIn: () => signedIn,
    account: () => account,
  });
  made.onSent(() => sentCalls++);
  return made;
}

function memo(text: string, at: string, owner?: OutboxOwner): OutboxRecord {
  return outboxRecord(
    { kind: 'memo', body_md: text, tags: [], status: 'inbox' },
    `id-${text}`,
    new Date(at),
    owner,
  );
}

/** Answers POST /notes with the replies in turn (the last one repeats). */
function replies(...list: FakeReply[]) {
  let i = 0;
  server.on('POST /notes', (req) => {
    const reply = list[Math.min(i++, list.length - 1)] ?? { status: 201 };
    if (reply !== 'network' && (reply.status ?? 200) < 300)
      return { status: 201, body: { id: `n-${i}`, ...(req.json() as object) } };
    return reply;
  });
}

const posted = () => server.requests.filter((r) => r.method === 'POST').map((r) => r.json());
const postedTexts = () => posted().map((b) => (b as { body_md: string }).body_md);
const waitingTexts = () => box.getSnapshot().items.map((r) => r.payload.body_md);

beforeEach(() => {
  server = startFakeServer();
  db = indexedDbOutbox(new IDBFactory());
  account = ANN;
  signedIn = true;
  sentCalls = 0;
  box = makeOutbox();
});

afterEach(() => {
  box.stop();
  server.stop();
  vi.useRealTimers();
});

async function queueThree() {
  await box.add(memo('one', '2026-01-01T10:00:00.000Z'));
  await box.add(memo('two', '2026-01-01T10:00:01.000Z'));
  await box.add(memo('three', '2026-01-01T10:00:02.000Z'));
}

describe('flush over three waiting records', () => {
  it.each([
    {
      name: 'a 400 on the second refuses only it',
      answers: [{ status: 201 }, { status: 400 }, { status: 201 }] as FakeReply[],
      sent: ['one', 'two', 'three'],
      left: ['two'],
      refused: ['two'],
      badge: 'shell.sync.failed',
    },
    {
      name: 'a network error on the first stops with all waiting',
      answers: ['network'] as FakeReply[],
      sent: ['one'],
      left: ['one', 'two', 'three'],
      refused: [],
      badge: 'shell.sync.pending',
    },
    ...[401, 408, 425, 429, 500, 503].map((status) => ({
      name: `a ${status} on the first stops and nothing is refused`,
      answers: [{ status }] as FakeReply[],
      sent: ['one'],
      left: ['one', 'two', 'three'],
      refused: [],
      badge: 'shell.sync.pending',
    })),
  ])('$name', async ({ answers, sent, left, refused, badge }) => {
    await queueThree();
    replies(...answers);
    await box.flush();
    expect(postedTexts()).toEqual(sent);
    expect(waitingTexts()).toEqual(left);
    const state = box.getSnapshot();
    expect(state.items.filter((r) => r.error).map((r) => r.payload.body_md)).toEqual(refused);
    expect(state.syncing).toBe(false);
    const t = createTranslator('en').translate;
    const count = badge === 'shell.sync.failed' ? refused.length : left.length;
    expect(syncBadgeLabel(state)?.label).toBe(
      t(badge as 'shell.sync.failed' | 'shell.sync.pending', { count }),
    );
    // Each create carries its record's client id.
    expect((posted()[0] as { client_id: string }).client_id).toBe('id-one');
  });

  it('a 503 is tried again from the first record at the next trigger', async () => {
    await queueThree();
    replies({ status: 503 }, { status: 201 });
    await box.flush();
    await box.flush();
    expect(postedTexts()).toEqual(['one', 'one', 'two', 'three']);
    expect(waitingTexts()).toEqual([]);
    expect(sentCalls).toBe(1);
  });

  it('stores the refusal with its message, code and status', async () => {
    await box.add(memo('bad', '2026-01-01T10:00:00.000Z'));
    replies({ status: 400, body: { error: { code: 'invalid_request', message: 'Too long.' } } });
    await box.flush();
    const [record] = box.getSnapshot().items;
    expect(record).toMatchObject({ error_code: 'invalid_request', error_status: 400 });
    expect(record?.error).toBeTruthy();
    expect(sentCalls).toBe(0);
  });
});

describe('retry and discard', () => {
  it('retry clears the refusal and sends at once; discard removes without sending', async () => {
    await box.add(memo('a', '2026-01-01T10:00:00.000Z'));
    await box.add(memo('b', '2026-01-01T10:00:01.000Z'));
    replies({ status: 400 });
    await box.flush();
    expect(box.getSnapshot().items.every((r) => r.error)).toBe(true);

    server.reset();
    replies({ status: 201 });
    await box.retry('id-a');
    expect(postedTexts()).toEqual(['a']);
    await box.discard('id-b');
    expect(postedTexts()).toEqual(['a']);
    expect(box.getSnapshot().items).toEqual([]);
  });

  it('retry of a record that is not in the view does nothing', async () => {
    await box.retry('nope');
    expect(server.requests).toEqual([]);
  });
});

describe('the stored refusal follows the language shown', () => {
  const zh = createTranslator('zh').translate;
  const en = createTranslator('en').translate;
  it.each([
    {
      name: 'status only: stored in Chinese, shown in English',
      record: { error: zh('error.status.400'), error_code: '400', error_status: 400 },
      want: en('error.status.400'),
    },
    {
      name: 'a code the catalogue knows',
      record: {
        error: zh('error.code.payload_too_large'),
        error_code: 'payload_too_large',
        error_status: 413,
      },
      want: en('error.code.payload_too_large'),
    },
    {
      name: 'no status stored: the stored text as it is',
      record: { error: '旧的消息' },
      want: '旧的消息',
    },
  ])('$name', ({ record, want }) => {
    const stored = { ...memo('x', '2026-01-01T10:00:00.000Z'), ...record };
    expect(refusalMessage(stored, 'en', en)).toBe(want);
  });
});

describe('the single running flush', () => {
  it('two triggers at once make one flush and one request per record', async () => {
    await queueThree();
    replies({ status: 201 });
    await Promise.all([box.flush(), box.flush()]);
    expect(postedTexts()).toEqual(['one', 'two', 'three']);
    expect(sentCalls).toBe(1);
  });

  it('a flush with only refused records sends nothing and never shows syncing', async () => {
    await box.add({ ...memo('r', '2026-01-01T10:00:00.000Z'), error: 'x', error_status: 400 });
    const seen: boolean[] = [];
    box.subscribe(() => seen.push(box.getSnapshot().syncing));
    await box.flush();
    expect(server.requests).toEqual([]);
    expect(seen).not.toContain(true);
  });

  it('sends in created_at order whatever the order of adding', async () => {
    await box.add(memo('late', '2026-01-01T12:00:00.000Z'));
    await box.add(memo('early', '2026-01-01T08:00:00.000Z'));
    await box.add(memo('mid', '2026-01-01T10:00:00.000Z'));
    replies({ status: 201 });
    await box.flush();
    expect(postedTexts()).toEqual(['early', 'mid', 'late']);
  });

  it('a record added while a flush runs goes out in one more pass of that flush', async () => {
    await box.add(memo('first', '2026-01-01T10:00:00.000Z'));
    let release: () => void = () => {};
    const gate = new Promise<void>((r) => (release = r));
    server.on('POST /notes', async (req) => {
      if ((req.json() as { body_md: string }).body_md === 'first') await gate;
      return { status: 201, body: { id: 'n', ...(req.json() as object) } };
    });
    const running = box.flush();
    await vi.waitFor(() => expect(server.requests).toHaveLength(1));
    await box.add(memo('rescue', '2026-01-01T11:00:00.000Z'));
    const joined = box.flush();
    release();
    await Promise.all([running, joined]);
    expect(postedTexts()).toEqual(['first', 'rescue']);
    expect(box.getSnapshot().items).toEqual([]);
  });

  it('records survive a new page over the same database', async () => {
    await queueThree();
    const reloaded = makeOutbox();
    await reloaded.reload();
    expect(reloaded.getSnapshot().items.map((r) => r.client_id)).toEqual([
      'id-one',
      'id-two',
      'id-three',
    ]);
  });
});

describe('records belong to the account they were written under', () => {
  it('sends only the signed-in account’s records and those without an owner', async () => {
    await box.add(memo('ann', '2026-01-01T10:00:00.000Z'));
    account = BOB;
    await box.add(memo('bob', '2026-01-01T10:00:01.000Z'));
    await db.put(memo('legacy', '2026-01-01T10:00:02.000Z'));
    replies({ status: 201 });
    await box.flush();
    expect(postedTexts()).toEqual(['bob', 'legacy']);
    expect(waitingTexts()).toEqual(['ann']);
    expect(box.getSnapshot().items[0]?.owner).toEqual(ANN);

    account = { ...ANN, base_url: 'https://b.example/api/v1' };
    await box.flush();
    expect(waitingTexts()).toEqual(['ann']);

    account = ANN;
    await box.flush();
    expect(postedTexts()).toEqual(['bob', 'legacy', 'ann']);
  });

  it('a switch of account during a flush stops the old account’s records', async () => {
    await box.add(memo('a1', '2026-01-01T10:00:00.000Z'));
    await box.add(memo('a2', '2026-01-01T10:00:01.000Z'));
    server.on('POST /notes', (req) => {
      account = BOB;
      return { status: 201, body: { id: 'n', ...(req.json() as object) } };
    });
    await box.flush();
    expect(postedTexts()).toEqual(['a1']);
    expect(waitingTexts()).toEqual(['a2']);
  });

  it('signed out, no flush sends anything', async () => {
    await box.add(memo('x', '2026-01-01T10:00:00.000Z'));
    signedIn = false;
    account = null;
    await box.flush();
    expect(server.requests).toEqual([]);
  });
});

describe('start', () => {
  it('flushes at start, on online, on becoming visible and every 30 s', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    replies({ status: 503 });
    await box.add(memo('x', '2026-01-01T10:00:00.000Z'));
    box.start();
    box.start();
    await vi.waitFor(() => expect(server.requests).toHaveLength(1));
    const idle = async (n: number) => {
      await vi.waitFor(() => expect(server.requests).toHaveLength(n));
      await vi.waitFor(() => expect(box.getSnapshot().syncing).toBe(false));
    };
    await idle(1);
    window.dispatchEvent(new Event('online'));
    await idle(2);
    document.dispatchEvent(new Event('visibilitychange'));
    await idle(3);
    vi.advanceTimersByTime(FLUSH_INTERVAL_MS);
    await idle(4);
  });
});
