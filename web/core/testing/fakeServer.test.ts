import { afterEach, expect, it } from 'vitest';
import { startFakeServer, type FakeServer } from './fakeServer';

let server: FakeServer | undefined;
afterEach(() => server?.stop());

const call = async (method: string, url: string, body?: string) => {
  const response = await fetch(url, { method, body, headers: { 'X-Test': '1' } });
  return [response.status, await response.text()] as const;
};

it('routes by method and path after the API base, later routes replacing earlier ones', async () => {
  server = startFakeServer()
    .on('GET /notes/:id', (req) => ({ body: { id: req.path.split('/')[2] } }))
    .on('/spaces', { status: 500 })
    .on('/spaces', { status: 201, text: 'made' });
  expect(await call('GET', 'https://h.example/app/api/v1/notes/n1?x=1')).toEqual([
    200,
    '{"id":"n1"}',
  ]);
  expect(await call('DELETE', 'https://h.example/api/v1/notes/n1')).toEqual([404, '']);
  expect(await call('GET', 'https://h.example/api/v1/notes/')).toEqual([404, '']);
  expect(await call('POST', 'https://h.example/api/v1/spaces', '{"name":"A"}')).toEqual([
    201,
    'made',
  ]);
  const posted = server.last('POST /spaces');
  expect([posted?.json(), posted?.headers['X-Test'], server.last()?.path]).toEqual([
    { name: 'A' },
    '1',
    '/spaces',
  ]);
  expect(server.last('GET /notes/:id')?.query.get('x')).toBe('1');
  expect(server.requests.map((r) => r.method)).toEqual(['GET', 'DELETE', 'GET', 'POST']);
});

it('drops the connection for a network reply and gives fetch back on stop', async () => {
  const real = globalThis.fetch;
  server = startFakeServer('network');
  await expect(fetch('https://h.example/api/v1/me')).rejects.toBeInstanceOf(TypeError);
  server.stop();
  expect(globalThis.fetch).toBe(real);
});
