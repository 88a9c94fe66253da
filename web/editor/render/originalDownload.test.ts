import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError, NetworkError } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { downloadOriginal, originalFileName } from './originalDownload';

describe('the original file name', () => {
  it.each([
    [
      'keeps every dot but the last',
      { name: 'scan.final.png', mime: 'image/webp', original_mime: 'image/png' },
      'scan.final.png',
    ],
    ['writes jpeg as jpg', { name: 'a.png', mime: 'image/jpeg' }, 'a.jpg'],
    [
      'prefers the original type',
      { name: 'IMG_1.jpg', mime: 'image/jpeg', original_mime: 'image/heic' },
      'IMG_1.heic',
    ],
    ['adds an extension to a bare name', { name: 'photo', mime: 'image/gif' }, 'photo.gif'],
    ['falls back to bin without a subtype', { name: 'x.dat', mime: '' }, 'x.bin'],
    ['keeps a leading-dot name whole', { name: '.hidden', mime: 'image/png' }, '.hidden.png'],
  ])('%s', (_name, attachment, expected) => {
    expect(originalFileName(attachment)).toBe(expected);
  });
});

describe('the original download', () => {
  let server: FakeServer;
  const clicked: { href: string; download: string }[] = [];
  beforeEach(() => {
    localStorage.clear();
    saveSession('https://notes.example/api/v1', 'tok-1');
    server = startFakeServer();
    clicked.length = 0;
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      clicked.push({ href: this.href, download: this.download });
    });
    URL.createObjectURL = vi.fn(() => 'blob:https://app/1');
    URL.revokeObjectURL = vi.fn();
    vi.useFakeTimers({ toFake: ['setTimeout'] });
  });
  afterEach(() => {
    server.stop();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  const image = {
    id: 'AbCdEf0123',
    name: 'scan.final.png',
    mime: 'image/webp',
    original_mime: 'image/png',
  };

  it('fetches ?v=orig with the bearer token, saves it under its name and frees the address after 30 s', async () => {
    server.on('GET /attachments/:id', { text: 'PNGDATA' });
    await downloadOriginal(image);
    const request = server.last('GET /attachments/:id');
    expect(request?.path).toBe('/attachments/AbCdEf0123');
    expect(request?.query.get('v')).toBe('orig');
    expect(request?.headers.Authorization).toBe('Bearer tok-1');
    expect(clicked).toEqual([{ href: 'blob:https://app/1', download: 'scan.final.png' }]);
    vi.advanceTimersByTime(29_999);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:https://app/1');
  });

  it.each([
    [404, "The original image doesn't exist or was deleted."],
    [500, 'Download failed. Please try again.'],
  ])('a %i answer raises an ApiError with its own message', async (status, message) => {
    server.on('GET /attachments/:id', {
      status,
      body: { error: { code: 'x', message: 'server text' } },
    });
    const error = await downloadOriginal(image).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ status, code: String(status), message });
    expect(clicked).toEqual([]);
  });

  it('a dropped connection raises a NetworkError', async () => {
    server.on('GET /attachments/:id', 'network');
    await expect(downloadOriginal(image)).rejects.toBeInstanceOf(NetworkError);
  });
});
