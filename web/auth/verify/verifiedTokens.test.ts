import { beforeEach, describe, expect, it } from 'vitest';
import {
  VERIFIED_TOKENS_KEY,
  isTokenVerified,
  readVerifiedTokens,
  rememberVerifiedToken,
} from './verifiedTokens';

describe('verified token list', () => {
  beforeEach(() => sessionStorage.clear());

  it.each([
    ['absent key', null, []],
    ['single token', 'abc', ['abc']],
    ['stray spaces', ' a  b ', ['a', 'b']],
  ])('reads %s', (_name, stored, expected) => {
    if (stored !== null) sessionStorage.setItem(VERIFIED_TOKENS_KEY, stored);
    expect(readVerifiedTokens()).toEqual(expected);
  });

  it('keeps the ten most recent tokens, oldest pushed out first', () => {
    for (let i = 1; i <= 11; i++) rememberVerifiedToken(`t${i}`);
    const list = readVerifiedTokens();
    expect(list).toHaveLength(10);
    expect(list[0]).toBe('t2');
    expect(list[9]).toBe('t11');
    expect(isTokenVerified('t1')).toBe(false);
    expect(isTokenVerified('t11')).toBe(true);
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBe(list.join(' '));
  });

  it('moves a token verified again to the end instead of listing it twice', () => {
    rememberVerifiedToken('a');
    rememberVerifiedToken('b');
    rememberVerifiedToken('a');
    expect(readVerifiedTokens()).toEqual(['b', 'a']);
  });

  it.each([[''], ['two words'], ['tab\there']])('never stores %j', (token) => {
    rememberVerifiedToken(token);
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBeNull();
    expect(isTokenVerified('two')).toBe(false);
  });

  it('treats blocked storage as an empty list', () => {
    const blocked = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => {
        throw new Error('blocked');
      },
    } as unknown as Storage;
    expect(readVerifiedTokens(blocked)).toEqual([]);
    expect(() => rememberVerifiedToken('x', blocked)).not.toThrow();
    expect(isTokenVerified('', null)).toBe(false);
  });
});
