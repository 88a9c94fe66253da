import { afterEach, describe, expect, it, vi } from 'vitest';
import { inboxBadge, searchKeyHint } from './badge';
import { menuOpensUp } from './menuPlacement';
import { attachToastHost, hideToast, routePathChanged, showToast, toastState } from './toasts';

describe('inboxBadge', () => {
  it.each([
    [null, null],
    [{ count: 0, more: false }, null],
    [{ count: 37, more: false }, '37'],
    [{ count: 99, more: false }, '99'],
    [{ count: 100, more: false }, '99+'],
    [{ count: 100, more: true }, '99+'],
    [{ count: 3, more: true }, '99+'],
  ])('%j → %s', (inbox, text) => {
    expect(inboxBadge(inbox)).toBe(text);
  });

  it.each([
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', '⌘K'],
    ['Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)', '⌘K'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Ctrl K'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ctrl K'],
  ])('key hint for %s', (ua, hint) => {
    expect(searchKeyHint(ua)).toBe(hint);
  });
});

describe('menuOpensUp', () => {
  it.each([
    ['five items near the bottom', { top: 700, bottom: 730 }, 800, 5, true],
    ['five items near the top', { top: 20, bottom: 50 }, 800, 5, false],
    ['short of room but in the upper half', { top: 300, bottom: 330 }, 600, 10, false],
    ['enough room below', { top: 450, bottom: 480 }, 800, 5, false],
    ['long list is capped at 320 px', { top: 460, bottom: 490 }, 800, 20, true],
    ['exactly enough room opens down', { top: 600, bottom: 604 }, 800, 4, false],
  ])('%s', (_name, rect, height, count, up) => {
    expect(menuOpensUp(rect, height, count)).toBe(up);
  });
});

describe('toasts', () => {
  afterEach(() => {
    hideToast();
    vi.useRealTimers();
  });

  it('are dropped while no host is mounted', () => {
    showToast({ text: 'lost' });
    expect(toastState.getSnapshot()).toBeNull();
  });

  it('replace each other; a timer only hides its own toast', () => {
    vi.useFakeTimers();
    const detach = attachToastHost();
    showToast({ text: 'one' });
    vi.advanceTimersByTime(3000);
    showToast({ text: 'two', action: { label: 'Undo', run: () => {} } });
    vi.advanceTimersByTime(1000); // the first timer would have ended here
    expect(toastState.getSnapshot()?.text).toBe('two');
    vi.advanceTimersByTime(6100);
    expect(toastState.getSnapshot()).toBeNull();
    detach();
  });

  it('a path change removes a toast without an action only', () => {
    const detach = attachToastHost();
    showToast({ text: 'plain' });
    routePathChanged();
    expect(toastState.getSnapshot()).toBeNull();
    showToast({ text: 'undo', action: { label: 'Undo', run: () => {} } });
    routePathChanged();
    expect(toastState.getSnapshot()?.text).toBe('undo');
    detach();
    expect(toastState.getSnapshot()).toBeNull();
  });

  it('a toast shown right after a move to a new path survives that move, not the next', () => {
    const detach = attachToastHost();
    window.location.hash = '#/spaces';
    showToast({ text: 'Deleted' });
    routePathChanged('/spaces');
    expect(toastState.getSnapshot()?.text).toBe('Deleted');
    routePathChanged('/inbox');
    expect(toastState.getSnapshot()).toBeNull();
    detach();
  });
});
