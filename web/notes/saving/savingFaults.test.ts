// Random walks over the memo outbox and the saving engine against a stub server
// that fails in every way it can: success, no answer (before or after the
// change was made), 401, 400, 409 with and without the current record, 500 and
// answers that arrive late; interleaved with typing, flush triggers, page
// hides, reloads of the page and switches of account. Each seed is fixed, so a
// failure names the seed that reproduces it.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api/errors';
import type { NewNote, Note, NotePatch } from '../../core/api';
import { createOutbox, type Outbox } from '../../capture/outbox/createOutbox';
import type { OutboxDatabase } from '../../capture/outbox/outboxDatabase';
import { outboxRecord, type OutboxRecord } from '../../capture/outbox/outboxRecord';
import { noteFixture } from '../../core/testing/noteFixture';
import { translate } from '../../i18n/core';
import { createNoteSaver } from './createNoteSaver';
import { titleToSend } from './notePatch';
import { whenSaved } from './saveChains';
import type { NoteSaver } from './saveTypes';

const SEEDS = [1, 7, 42, 1234, 2026];
const STEPS = 1200;

function random(seed: number) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    chance: (p: number) => next() < p,
    int: (n: number) => Math.floor(next() * n),
    pick: <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)] as T,
  };
}
type Rng = ReturnType<typeof random>;

interface Account {
  base: string;
  user: string;
}
const ACCOUNTS: Account[] = [
  { base: 'https://one.example/api/v1', user: 'ann' },
  { base: 'https://one.example/api/v1', user: 'bob' },
  // The same user id on another server is another account.
  { base: 'https://two.example/api/v1', user: 'ann' },
];
const keyOf = (a: Account) => `${a.user}@${a.base}`;

interface Store {
  notes: Map<string, Note>;
  /** Every state each note has had on the server. */
  history: Map<string, { title: string; body: string; tags: string }[]>;
  /** Creations in the order the server made them, by client id. */
  created: { clientId: string; note: Note }[];
}

type Fate = 'ok' | 'networkBefore' | 'networkAfter' | 401 | 400 | 500;

class StubServer {
  stores = new Map<string, Store>();
  flights = new Set<string>();
  violations: string[] = [];
  held: (() => void)[] = [];
  refused = new Set<string>();
  faults = true;
  counts: Record<string, number> = {};
  private ids = 0;

  constructor(private rng: Rng) {
    for (const account of ACCOUNTS) {
      const store: Store = { notes: new Map(), history: new Map(), created: [] };
      this.stores.set(keyOf(account), store);
      for (let i = 0; i < 2; i++)
        this.put(store, this.newNote({ title: `seed ${i}`, body_md: '' }));
    }
  }

  newNote(over: Partial<Note>): Note {
    return noteFixture({ id: `n${++this.ids}`, space_id: 's', ...over });
  }

  put(store: Store, note: Note) {
    store.notes.set(note.id, note);
    const list = store.history.get(note.id) ?? [];
    list.push({ title: note.title, body: note.body_md, tags: note.tags.join(',') });
    store.history.set(note.id, list);
  }

  store(account: Account): Store {
    return this.stores.get(keyOf(account)) as Store;
  }

  private fate(withRefusal: boolean): Fate | 'slow' {
    if (!this.faults) return 'ok';
    const r = this.rng.next();
    if (r < 0.5) return 'ok';
    if (r < 0.58) return 'networkBefore';
    if (r < 0.64) return 'networkAfter';
    if (r < 0.69) return 401;
    if (r < 0.75) return withRefusal ? 400 : 500;
    if (r < 0.82) return 500;
    return 'slow';
  }

  /** One request: checks that nothing else runs for the same key, then plays its fate. */
  async call<T>(
    flight: string,
    session: Account | null,
    refusable: boolean,
    apply: (store: Store) => T,
  ): Promise<T> {
    if (this.flights.has(flight)) this.violations.push(`two requests at once for ${flight}`);
    this.flights.add(flight);
    try {
      let fate = this.fate(refusable);
      this.count(String(fate));
      if (fate === 'slow') {
        await new Promise<void>((resolve) => this.held.push(resolve));
        fate = this.fate(refusable);
        if (fate === 'slow') fate = 'ok';
      }
      if (fate === 'networkBefore') throw new NetworkError('offline');
      if (!session || fate === 401) throw apiErrorFrom(401, null);
      if (fate === 500) throw apiErrorFrom(500, null);
      if (fate === 400) {
        this.refused.add(flight);
        throw apiErrorFrom(400, { error: { code: 'invalid_request', message: 'Bad input.' } });
      }
      const result = apply(this.store(session));
      if (fate === 'networkAfter') throw new NetworkError('lost answer');
      return structuredClone(result);
    } finally {
      this.flights.delete(flight);
    }
  }

  create(session: Account | null, body: NewNote): Promise<Note> {
    return this.call(`create ${body.client_id}`, session, true, (store) => {
      const known = store.created.find((c) => c.clientId === body.client_id);
      if (known) return known.note;
      const note = this.newNote({
        kind: body.kind,
        title: body.title ?? '',
        body_md: body.body_md,
        tags: body.tags ?? [],
        status: body.status,
      });
      this.put(store, note);
      store.created.push({ clientId: body.client_id, note });
      return note;
    });
  }

  patch(session: Account | null, id: string, patch: NotePatch): Promise<Note> {
    return this.call(`note ${id}`, session, true, (store) => {
      const note = store.notes.get(id);
      if (!note) throw apiErrorFrom(404, null);
      if (patch.version !== note.version) {
        const withCurrent = this.rng.chance(0.7);
        this.count(withCurrent ? '409' : '409 bare');
        throw apiErrorFrom(409, withCurrent ? { current: structuredClone(note) } : {});
      }
      const { version: _version, ...fields } = patch;
      void _version;
      const next = { ...note, ...fields, version: note.version + 1 };
      this.put(store, next);
      return next;
    });
  }

  get(session: Account | null, id: string): Promise<Note> {
    return this.call(`read ${id}`, session, false, (store) => {
      const note = store.notes.get(id);
      if (!note) throw apiErrorFrom(404, null);
      return note;
    });
  }

  /** Another device changes the note. */
  elsewhere(account: Account, id: string, rng: Rng, token: string) {
    const store = this.store(account);
    const note = store.notes.get(id);
    if (!note) return;
    const change = rng.pick(['body', 'title', 'tags'] as const);
    const next = { ...note, version: note.version + 1, updated_at: new Date().toISOString() };
    if (change === 'body') next.body_md = `${note.body_md} ${token}`;
    if (change === 'title') next.title = token;
    if (change === 'tags') next.tags = rng.chance(0.5) ? [...note.tags, token] : note.tags.slice(1);
    this.put(store, next);
  }

  count(what: string) {
    this.counts[what] = (this.counts[what] ?? 0) + 1;
  }

  releaseAll() {
    const held = this.held;
    this.held = [];
    for (const release of held) release();
  }
}

/** The browser database of the device: survives page reloads, copies like IndexedDB does. */
function memoryDatabase(): OutboxDatabase {
  const rows = new Map<string, OutboxRecord>();
  const later = <T>(run: () => T) => Promise.resolve().then(run);
  return {
    readAll: () => later(() => [...rows.values()].map((r) => structuredClone(r))),
    put: (record) => later(() => void rows.set(record.client_id, structuredClone(record))),
    remove: (id) => later(() => void rows.delete(id)),
  };
}

interface PageSession {
  owner: Account;
  noteId: string;
  title: string;
  body: string;
  tags: string[];
  /** Words typed during the visit, less those the user chose to drop ("use server"). */
  typed: string[];
}

class Simulation {
  rng: Rng;
  server: StubServer;
  db = memoryDatabase();
  session: Account | null = ACCOUNTS[0] as Account;
  outbox!: Outbox;
  saver: NoteSaver | null = null;
  noteOwner: Account | null = null;
  md = '';
  gen = -1;
  handed: OutboxRecord[] = [];
  sessions: PageSession[] = [];
  tokens = 0;
  ids = 0;
  typed: string[] = [];

  constructor(public seed: number) {
    this.rng = random(seed);
    this.server = new StubServer(this.rng);
    this.newPage();
  }

  token() {
    return `w${++this.tokens}`;
  }

  newPage() {
    this.outbox = createOutbox({
      db: this.db,
      send: (note) => this.server.create(this.session, note),
      signedIn: () => this.session !== null,
      account: () =>
        this.session ? { base_url: this.session.base, user_id: this.session.user } : null,
    });
  }

  async open() {
    if (!this.session) return;
    const account = this.session;
    const store = this.server.store(account);
    const id = this.rng.pick([...store.notes.keys()]);
    await whenSaved(id);
    const note = structuredClone(store.notes.get(id) as Note);
    this.noteOwner = account;
    this.saver = createNoteSaver(note, {
      patch: (noteId, patch) => this.server.patch(this.session, noteId, patch),
      get: (noteId) => this.server.get(this.session, noteId),
      create: (body) => this.server.create(this.session, body),
      rescue: async (record) => {
        this.handed.push(record);
        await this.outbox.add(record);
        void this.outbox.flush();
      },
      newClientId: () => `r${++this.ids}`,
      now: () => new Date(),
      owner: () => ({ base_url: account.base, user_id: account.user }),
      published: () => {},
      refreshWorkspace: () => {},
      toast: () => {},
      navigate: () => {},
      listen: false,
    });
    this.attachIfRebuilt();
  }

  /** The page rebuilds its editor whenever the engine asks for a new generation. */
  attachIfRebuilt() {
    const saver = this.saver;
    if (!saver) return;
    const { generation, body } = saver.getSnapshot();
    if (generation === this.gen) return;
    this.gen = generation;
    this.md = body;
    saver.attachEditor(generation, () => this.md);
  }

  async leave() {
    const saver = this.saver;
    if (!saver || !this.noteOwner) return;
    const leaving = saver.leave();
    await this.drain(leaving);
    // What the page held in the end: the user's edits, with whatever a merge
    // took from the server for the fields the user had not changed.
    const st = saver.getSnapshot();
    this.sessions.push({
      owner: this.noteOwner,
      noteId: st.note.id,
      title: titleToSend(st.title, translate('note.untitled')),
      body: st.body,
      tags: [...st.tags],
      typed: this.typed,
    });
    this.typed = [];
    saver.dispose();
    this.saver = null;
    this.noteOwner = null;
    this.gen = -1;
  }

  /** Lets every late answer arrive and everything that follows from it run. */
  async drain(until?: Promise<void>) {
    let done = until === undefined;
    void until?.then(() => (done = true));
    for (let i = 0; i < 200; i++) {
      await settle();
      if (this.server.held.length === 0 && done && !this.outbox.getSnapshot().syncing) {
        await settle();
        if (this.server.held.length === 0) return;
      }
      this.server.releaseAll();
    }
    throw new Error(`seed ${this.seed}: the page never came to rest`);
  }

  async quickNote() {
    if (!this.session) return;
    const text = this.token();
    const record = outboxRecord(
      { kind: 'memo', body_md: text, tags: [], status: 'inbox' },
      `q${++this.ids}`,
      new Date(),
    );
    const owned = { ...record, owner: { base_url: this.session.base, user_id: this.session.user } };
    this.handed.push(owned);
    await this.outbox.add(record);
    void this.outbox.flush();
  }

  async step() {
    const r = this.rng;
    const saver = this.saver;
    const st = saver?.getSnapshot();
    vi.advanceTimersByTime(1);
    const action = r.next();
    if (st?.conflict && !st.conflict.busy && r.chance(0.4)) {
      const choice = r.pick(['useServer', 'keepBoth', 'keepMine'] as const);
      void saver?.resolveConflict(choice);
      if (choice === 'useServer') this.typed = [];
    } else if (action < 0.3) {
      if (saver && st && !st.locked) {
        const word = this.token();
        this.typed.push(word);
        this.md = `${this.md} ${word}`;
        saver.bodyChanged(this.gen);
      } else if (!saver) await this.open();
    } else if (action < 0.35) {
      if (saver && !st?.locked) saver.setTitle(r.chance(0.2) ? ' ' : this.token());
    } else if (action < 0.4) {
      if (saver && !st?.locked) saver.setTags(r.chance(0.3) ? [] : [r.pick(['x', 'y']), 'z']);
    } else if (action < 0.55) {
      await vi.advanceTimersByTimeAsync(r.int(1600));
    } else if (action < 0.6) {
      void this.outbox.flush();
    } else if (action < 0.68) {
      this.server.releaseAll();
    } else if (action < 0.72) {
      if (saver && this.noteOwner)
        this.server.elsewhere(this.noteOwner, saver.getSnapshot().note.id, r, this.token());
    } else if (action < 0.76) {
      saver?.pageHidden();
    } else if (action < 0.78) {
      void saver?.saveNow();
    } else if (action < 0.86) {
      await this.quickNote();
    } else if (action < 0.88) {
      const refused = this.outbox.getSnapshot().items.find((x) => x.error);
      if (refused) void this.outbox.retry(refused.client_id);
    } else if (action < 0.92) {
      // Another note, or the same one again.
      await this.leave();
      await this.open();
    } else if (action < 0.95) {
      // A reload: the page goes away after its last saves, a new one starts.
      saver?.pageHidden();
      await this.leave();
      await this.drain();
      this.newPage();
      await this.outbox.reload();
      void this.outbox.flush();
      await this.open();
    } else if (action < 0.97) {
      // Sign-out clears the session before the page notices; then someone signs in.
      this.session = null;
      await this.leave();
      this.session = r.pick(ACCOUNTS);
      void this.outbox.flush();
    } else {
      await settle();
    }
    await settle();
    this.attachIfRebuilt();
  }

  /** Every account signs in once more with a working server and sends what waits for it. */
  async finish() {
    await this.leave();
    await this.drain();
    this.server.faults = false;
    this.server.releaseAll();
    await this.drain();
    for (const account of ACCOUNTS) {
      this.session = account;
      for (let round = 0; round < 5; round++) {
        for (const record of this.outbox.getSnapshot().items.filter((x) => x.error))
          await this.outbox.retry(record.client_id);
        await this.outbox.flush();
        await this.drain();
      }
    }
  }
}

async function settle() {
  for (let i = 0; i < 3; i++) await vi.advanceTimersByTimeAsync(0);
  for (let i = 0; i < 30; i++) await Promise.resolve();
}

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ['setTimeout', 'clearTimeout', 'Date'],
    now: new Date('2026-03-01T08:00:00.000Z'),
  });
});
afterEach(() => {
  vi.useRealTimers();
});

describe('outbox and saving under random faults', () => {
  it.each(SEEDS)(
    'seed %i: nothing written is lost or created twice',
    async (seed) => {
      const sim = new Simulation(seed);
      for (let i = 0; i < STEPS; i++) await sim.step();
      await sim.finish();
      console.info(
        `fault-injection seed ${seed}: ${STEPS} steps, ${sim.sessions.length} page visits, ` +
          `${sim.handed.length} outbox records, answers ${JSON.stringify(sim.server.counts)}`,
      );
      const where = `seed ${seed}`;

      expect(sim.server.violations, where).toEqual([]);
      expect(sim.outbox.getSnapshot().items, where).toEqual([]);

      // Every record handed to the outbox exists once, and only with its owner.
      for (const record of sim.handed) {
        for (const account of ACCOUNTS) {
          const mine =
            record.owner?.base_url === account.base && record.owner.user_id === account.user;
          const made = sim.server
            .store(account)
            .created.filter((c) => c.clientId === record.client_id).length;
          expect(made, `${where}: ${record.client_id} at ${keyOf(account)}`).toBe(mine ? 1 : 0);
        }
      }

      // Per owner, the records never refused were created in queue order.
      for (const account of ACCOUNTS) {
        const queued = new Map(sim.handed.map((r) => [r.client_id, r.created_at]));
        const order = sim.server
          .store(account)
          .created.filter((c) => queued.has(c.clientId))
          .filter((c) => !sim.server.refused.has(`create ${c.clientId}`))
          .map((c) => queued.get(c.clientId) as string);
        expect(order, `${where}: order at ${keyOf(account)}`).toEqual([...order].sort());
      }

      // The last state of every page visit is on the server or in a copy of it.
      for (const visit of sim.sessions) {
        const store = sim.server.store(visit.owner);
        const history = store.history.get(visit.noteId) ?? [];
        const saved = history.some(
          (h) =>
            h.body === visit.body &&
            titleToSend(h.title, translate('note.untitled')) === visit.title &&
            h.tags === visit.tags.join(','),
        );
        const copied = store.created.some(
          (c) => c.note.body_md === visit.body && c.note.tags.join(',') === visit.tags.join(','),
        );
        expect(saved || copied, `${where}: visit of ${visit.noteId} lost ${visit.body}`).toBe(true);
        // Every word typed is in that last state or in a copy made on the way.
        const kept = [visit.body, ...store.created.map((c) => c.note.body_md)].map(
          (text) => new Set(text.split(' ')),
        );
        const lost = visit.typed.filter((word) => !kept.some((words) => words.has(word)));
        expect(lost, `${where}: words lost from ${visit.noteId}`).toEqual([]);
      }
      expect(sim.sessions.length, where).toBeGreaterThan(10);
      expect(sim.handed.length, where).toBeGreaterThan(10);
    },
    60_000,
  );
});
