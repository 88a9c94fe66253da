import { describe, expect, it } from 'vitest';
import { storageFillPercent, storageLevel } from './storageLevel';

const GB10 = 10 * 1024 ** 3;

describe('storage meter level and fill', () => {
  it.each([
    ['nothing used', 0, GB10, 'ok', 0],
    ['one byte of 10 GB', 1, GB10, 'ok', 1],
    ['just under 80 %', 79, 100, 'ok', 79],
    ['exactly 80 %', 80, 100, 'warn', 80],
    ['just under 95 %', 94.9, 100, 'warn', 94.9],
    ['exactly 95 %', 95, 100, 'danger', 95],
    ['over the quota', 250, 100, 'danger', 100],
    ['zero quota, some use', 5, 0, 'ok', 1],
    ['negative quota, no use', 0, -1, 'ok', 0],
  ])('%s', (_name, used, quota, level, fill) => {
    const figures = { used_bytes: used, quota_bytes: quota };
    expect(storageLevel(figures)).toBe(level);
    expect(storageFillPercent(figures)).toBeCloseTo(fill, 6);
  });
});
