import { describe, expect, it } from 'vitest';
import { nameChanged, namePlaceholder, nameTooLong } from './displayNameRules';

describe('display name rules', () => {
  it.each([
    ['same name', 'Ann', 'Ann', false],
    ['same name with spaces around', '  Ann ', 'Ann', false],
    ['spaces only clears a set name', '   ', 'Ann', true],
    ['spaces only when already empty', '   ', '', false],
    ['no name yet', 'Ann', undefined, true],
    ['a real change', 'Anna', 'Ann', true],
  ])('%s', (_name, text, current, changed) => {
    expect(nameChanged(text, current)).toBe(changed);
  });

  it.each([
    ['50 letters', 'a'.repeat(50), false],
    ['51 letters', 'a'.repeat(51), true],
    ['50 emoji (100 UTF-16 units)', '😀'.repeat(50), false],
    ['50 letters inside spaces', ` ${'a'.repeat(50)} `, false],
  ])('length: %s', (_name, text, tooLong) => {
    expect(nameTooLong(text)).toBe(tooLong);
  });

  it.each([
    ['ann@example.com', 'ann'],
    ['no-at-sign', 'no-at-sign'],
    [undefined, ''],
  ])('placeholder of %j is %j', (email, placeholder) => {
    expect(namePlaceholder(email)).toBe(placeholder);
  });
});
