import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { formatBytes, translate } from '../../i18n/core';
import { StorageMeter } from './StorageMeter';

const GB = 1024 ** 3;

describe('StorageMeter', () => {
  afterEach(cleanup);

  it.each([
    ['empty', 0, 10 * GB, '0%', null],
    ['one byte shows a sliver', 1, 10 * GB, '1%', null],
    ['80 %', 8 * GB, 10 * GB, '80%', 'settings.storage.over80'],
    ['95 %', 9.5 * GB, 10 * GB, '95%', 'settings.storage.almostFull'],
  ] as const)('%s', (_name, used, quota, width, warning) => {
    const { container } = render(
      <StorageMeter usage={{ used_bytes: used, quota_bytes: quota, count: 3 }} />,
    );
    const meter = screen.getByRole('meter', {
      name: translate('settings.storage.imagesUsedLabel'),
    });
    expect(meter.getAttribute('aria-valuenow')).toBe(String(used));
    expect(meter.getAttribute('aria-valuemax')).toBe(String(quota));
    expect((container.querySelector('.storage-meter__fill') as HTMLElement).style.width).toBe(
      width,
    );
    const text = container.querySelector('.storage-meter__text')?.textContent ?? '';
    expect(text).toContain(
      translate('settings.storage.used', { used: formatBytes(used), total: formatBytes(quota) }),
    );
    expect(text).toContain(translate('settings.storage.images', { count: 3 }));
    if (warning) expect(text).toContain(translate(warning));
    else expect(container.querySelector('.storage-meter__warning')).toBeNull();
  });

  it('names file storage for the files kind', () => {
    render(<StorageMeter usage={{ used_bytes: 0, quota_bytes: 0, count: 1 }} kind="files" />);
    expect(
      screen.getByRole('meter', { name: translate('settings.storage.filesUsedLabel') }),
    ).toBeTruthy();
    expect(
      screen.getByText(new RegExp(translate('settings.storage.files', { count: 1 }))),
    ).toBeTruthy();
  });
});
