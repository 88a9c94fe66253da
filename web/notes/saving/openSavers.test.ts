import { afterEach, describe, expect, it, vi } from 'vitest';
import { saveOpenNotes, trackOpenSaver } from './openSavers';

afterEach(() => vi.useRealTimers());

describe('saveOpenNotes', () => {
  it('saves every open note and waits for the saves', async () => {
    const saved: string[] = [];
    const untrackA = trackOpenSaver({ saveNow: async () => void saved.push('a') });
    const untrackB = trackOpenSaver({ saveNow: async () => void saved.push('b') });
    untrackB();
    await saveOpenNotes();
    expect(saved).toEqual(['a']);
    untrackA();
  });

  it('stops waiting for a save that hangs', async () => {
    vi.useFakeTimers();
    const untrack = trackOpenSaver({ saveNow: () => new Promise<void>(() => {}) });
    let done = false;
    const waiting = saveOpenNotes(3000).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(2999);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await waiting;
    expect(done).toBe(true);
    untrack();
  });
});
