import { afterEach, describe, expect, it } from 'vitest';
import { currentRoute, navigate, parseRoute, routeHref } from './router';

describe('parseRoute', () => {
  it.each([
    ['', '/', [], {}],
    ['#', '/', [], {}],
    ['#inbox', '/inbox', ['inbox'], {}],
    ['#/inbox/n1', '/inbox/n1', ['inbox', 'n1'], {}],
    ['#/search?q=a?b', '/search', ['search'], { q: 'a' }],
    ['#/tag/%E6%A0%87%E7%AD%BE', '/tag/%E6%A0%87%E7%AD%BE', ['tag', '标签'], {}],
    ['#//space//s1/', '//space//s1/', ['space', 's1'], {}],
    ['#/tag/%E0%A4%A', '/tag/%E0%A4%A', ['tag', '%E0%A4%A'], {}],
    ['#/search?tag=a&tag=b&q=', '/search', ['search'], { q: '' }],
  ])('%s', (hash, path, parts, query) => {
    const route = parseRoute(hash);
    expect(route.path).toBe(path);
    expect(route.parts).toEqual(parts);
    for (const [name, value] of Object.entries(query)) expect(route.query.get(name)).toBe(value);
  });

  it('keeps repeated query names', () => {
    expect(parseRoute('#/search?tag=a&tag=b').query.getAll('tag')).toEqual(['a', 'b']);
  });
});

describe('navigation', () => {
  afterEach(() => {
    window.location.hash = '';
  });

  it('routeHref ensures the leading slash', () => {
    expect(routeHref('inbox')).toBe('#/inbox');
    expect(routeHref('/memo')).toBe('#/memo');
  });

  it('caches the route per fragment', () => {
    window.location.hash = '#/inbox';
    const first = currentRoute();
    expect(currentRoute()).toBe(first);
    window.location.hash = '#/memo';
    expect(currentRoute()).not.toBe(first);
    expect(currentRoute().path).toBe('/memo');
  });

  it('replace swaps the history entry and fires hashchange at once', () => {
    window.location.hash = '#/login';
    const length = window.history.length;
    let fired = 0;
    const onChange = () => fired++;
    window.addEventListener('hashchange', onChange);
    navigate('inbox', true);
    window.removeEventListener('hashchange', onChange);
    expect(window.location.hash).toBe('#/inbox');
    expect(window.history.length).toBe(length);
    expect(fired).toBe(1);
    expect(currentRoute().path).toBe('/inbox');
  });
});
