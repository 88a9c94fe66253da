import { describe, expect, it } from 'vitest';
import type { PendingShare, SharedFile } from '../pendingShares';
import { droppedText, initialMode, offersModeChoice, planShareFiles } from './shareFiles';

const f = (name: string, mime: string, size?: number): SharedFile => ({
  path: `/tmp/${name}`,
  name,
  mime,
  ...(size === undefined ? {} : { size }),
});
const usage = { used_bytes: 900, quota_bytes: 1000, count: 3, max_file_bytes: 200 };

describe('planShareFiles', () => {
  it.each([
    ['all fit', [f('a', 'x', 50), f('b', 'x', 40)], ['a', 'b'], [], 90, false],
    [
      'one over the single limit is left out',
      [f('a', 'x', 50), f('big', 'x', 300)],
      ['a'],
      ['big'],
      50,
      false,
    ],
    ['the rest overflow the quota', [f('a', 'x', 60), f('b', 'x', 60)], ['a', 'b'], [], 120, true],
    ['a missing size counts 0 and is never over', [f('a', 'x')], ['a'], [], 0, false],
  ])('%s', (_, files, accepted, over, need, exceeded) => {
    const plan = planShareFiles(files, usage);
    expect(plan.accepted.map((x) => x.name)).toEqual(accepted);
    expect([...plan.overLimit]).toEqual(over.map((n) => `/tmp/${n}`));
    expect(plan.need).toBe(need);
    expect(plan.quotaExceeded).toBe(exceeded);
  });

  it('refuses nothing before the listing gives the usage', () => {
    const plan = planShareFiles([f('big', 'x', 10_000)], null);
    expect(plan.accepted).toHaveLength(1);
    expect(plan.quotaExceeded).toBe(false);
  });
});

describe('save mode', () => {
  const share = (files: SharedFile[], text?: string): PendingShare => ({
    key: 'k',
    received_at: '',
    files,
    ...(text ? { text } : {}),
  });
  it.each([
    [
      'text and a PDF: files, no choice',
      share([f('r.pdf', 'application/pdf')], 'see'),
      'files',
      false,
    ],
    ['images only: note, with the choice', share([f('a.png', 'image/png')]), 'note', true],
    ['images and text: note, no choice', share([f('a.png', 'IMAGE/PNG')], 'hi'), 'note', false],
    ['text only: note, no choice', share([], 'hi'), 'note', false],
  ])('%s', (_, s, mode, choice) => {
    expect(initialMode(s)).toBe(mode);
    expect(offersModeChoice(s)).toBe(choice);
  });
});

describe('droppedText', () => {
  it.each([
    [undefined, null],
    ['   ', null],
    [' short ', 'short'],
    ['x'.repeat(80), 'x'.repeat(80)],
    ['y'.repeat(81), `${'y'.repeat(80)}…`],
    ['字'.repeat(81), `${'字'.repeat(80)}…`],
  ])('%s', (text, shown) => expect(droppedText(text)).toBe(shown));
});
