import { describe, expect, it } from 'vitest';
import { ssoAddress } from './ssoAddress';

describe('ssoAddress', () => {
  it.each([
    ['https://sso.example/start?x=1', 'https://sso.example/start?x=1'],
    [' http://10.0.0.2/sso ', 'http://10.0.0.2/sso'],
    ['javascript:alert(1)', null],
    ['JAVASCRIPT:alert(1)', null],
    ['data:text/html,<script>1</script>', null],
    ['/relative/sso', null],
    ['', null],
    [undefined, null],
    [42, null],
  ])('%j → %j', (value, expected) => {
    expect(ssoAddress(value)).toBe(expected);
  });
});
