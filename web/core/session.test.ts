import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  baseUrl,
  cachedUser,
  clearSession,
  isAdmin,
  lastEmail,
  saveSession,
  scopes,
  setUser,
  subscribeUser,
  token,
} from './session';
import { avatarInitial, displayName } from './userDisplay';
import type { User } from './api/me';

const ann: User = {
  id: '1',
  email: 'ann@example.com',
  display_name: '',
  role: 'member',
  created_at: '',
};

beforeEach(() => {
  localStorage.clear();
  clearSession();
});

describe('session storage', () => {
  it('saves, clears and keeps server and e-mail', () => {
    const seen = vi.fn();
    const stop = subscribeUser(seen);
    saveSession('https://s.example/api/v1', 'tok', ['read', 'admin'], ann);
    expect(token()).toBe('tok');
    expect(localStorage.getItem('note.scopes')).toBe('read,admin');
    expect(cachedUser()?.email).toBe('ann@example.com');
    expect(seen).toHaveBeenCalledTimes(1);

    clearSession();
    expect(seen).toHaveBeenCalledTimes(2);
    stop();
    expect(token()).toBeNull();
    expect(localStorage.getItem('note.user')).toBeNull();
    expect(baseUrl()).toBe('https://s.example/api/v1');
    expect(lastEmail()).toBe('ann@example.com');
    expect(cachedUser()).toBeNull();
  });

  it('re-reads storage after clearSession and treats bad JSON as no user', () => {
    setUser(ann);
    localStorage.setItem('note.user', '{not json');
    expect(cachedUser()?.id).toBe('1'); // cached until cleared
    clearSession();
    localStorage.setItem('note.user', '{not json');
    expect(cachedUser()).toBeNull();
    expect(localStorage.getItem('note.user')).toBe('{not json');
  });

  it('falls back to the page-relative default when the stored base is empty', () => {
    localStorage.setItem('note.baseUrl', '');
    expect(baseUrl()).toBe(new URL('./api/v1', location.href.split('#')[0]).href);
  });

  it.each([
    [' read , admin ,, ', ['read', 'admin'], true],
    ['read,write', ['read', 'write'], false],
    ['', [], false],
  ])('scopes %j', (stored, list, admin) => {
    localStorage.setItem('note.scopes', stored);
    expect(scopes()).toEqual(list);
    expect(isAdmin()).toBe(admin);
  });
});

describe('displayName and avatarInitial', () => {
  it.each([
    ['no display name', { display_name: '', email: 'ann@example.com' }, 'ann', 'A'],
    ['trimmed display name', { display_name: '  Bo Li ', email: 'x@y.z' }, 'Bo Li', 'B'],
    ['astral first character', { display_name: '𠀋先生', email: 'x@y.z' }, '𠀋先生', '𠀋'],
    ['blank display name uses e-mail', { display_name: '   ', email: 'zed@y.z' }, 'zed', '?'],
    ['e-mail without @', { display_name: '', email: 'plain' }, 'plain', 'P'],
    ['no record', null, '', '?'],
  ])('%s', (_name, user, name, initial) => {
    expect(displayName(user)).toBe(name);
    expect(avatarInitial(user)).toBe(initial);
  });
});
