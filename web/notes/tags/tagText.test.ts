import { describe, expect, it } from 'vitest';
import { addTags, tagPieces } from './tagText';

describe('tag text', () => {
  it.each([
    ['a, b，c d', ['a', 'b', 'c', 'd']],
    ['#x', ['x']],
    ['##x', ['#x']],
    ['  , ，  ', []],
    ['#', []],
    ['\tfoo\nbar  ', ['foo', 'bar']],
    ['中文，标签', ['中文', '标签']],
  ])('%j splits into %j', (text, pieces) => {
    expect(tagPieces(text)).toEqual(pieces);
  });

  it('appends without duplicates, the first occurrence winning', () => {
    expect(addTags(['a', 'b'], ['b', 'c', 'a', 'c'])).toEqual(['a', 'b', 'c']);
  });
});
