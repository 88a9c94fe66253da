// The tab's state rules that the browser tests do not reach: a personal
// theme arriving late, the saved name, failures in the user's language.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { clearSession, saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { currentLanguage, translate } from '../../i18n/core';
import type { ThemeDocument } from '../document';
import { setPersonalTheme, setSiteTheme } from '../engine';
import AppearanceTab from './AppearanceTab';

// jsdom has no modal dialogs; open is enough for these tests.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.open = false;
};

let server: FakeServer;
const paper: ThemeDocument = { schema: 1, id: 'personal', name: '我的偏好', base: 'paper' };

const presetRadio = (key: 'crisp' | 'paper' | 'soft') =>
  screen.getByRole('radio', { name: new RegExp(`^${translate(`settings.preset.${key}`)}`) });
const checked = (el: HTMLElement) => el.getAttribute('aria-checked') === 'true';
const saveButton = () =>
  screen.getByRole('button', {
    name: translate('settings.appearance.savePrefs'),
  }) as HTMLButtonElement;

async function show() {
  saveSession('http://127.0.0.1:1/api/v1', 'tok', 'read,write,admin');
  render(<AppearanceTab />);
  await act(async () => {});
}

async function importText(text: string) {
  const input = document.querySelector<HTMLInputElement>('input[type="file"]')!;
  const file = new File([text], 'x.theme.json', { type: 'application/json' });
  await act(async () => {
    fireEvent.change(input, { target: { files: [file] } });
  });
  await act(async () => {});
}

beforeEach(() => {
  server = startFakeServer();
  setSiteTheme(null);
  setPersonalTheme(null);
});
afterEach(() => {
  cleanup();
  server.stop();
  clearSession();
});

describe('a personal theme that arrives after the tab opened', () => {
  it('replaces an untouched working theme', async () => {
    await show();
    expect(checked(presetRadio('crisp'))).toBe(true);
    act(() => setPersonalTheme(paper));
    expect(checked(presetRadio('paper'))).toBe(true);
    expect(saveButton().disabled).toBe(true);
  });

  it('leaves an edited one alone', async () => {
    await show();
    fireEvent.click(presetRadio('soft'));
    act(() => setPersonalTheme(paper));
    expect(checked(presetRadio('soft'))).toBe(true);
    expect(saveButton().disabled).toBe(false);
  });
});

describe('saving', () => {
  it('stores the personal document under its fixed id and name in any language', async () => {
    server.on('PUT /prefs/theme', (req) => ({ body: req.json() }));
    await show();
    fireEvent.click(presetRadio('soft'));
    await act(async () => fireEvent.click(saveButton()));
    expect(server.last('PUT /prefs/theme')?.json()).toEqual({
      schema: 1,
      id: 'personal',
      name: '我的偏好',
      base: 'soft',
    });
    expect(screen.getByText(translate('settings.appearance.status.saved'))).toBeTruthy();
  });

  it('keeps the changes and says why when the server refuses', async () => {
    server.on('PUT /prefs/theme', {
      status: 413,
      body: { error: { code: 'too_large', message: 'x' } },
    });
    await show();
    fireEvent.click(presetRadio('paper'));
    await act(async () => fireEvent.click(saveButton()));
    expect(
      screen.getByText(
        translate('settings.appearance.saveFailed', {
          error: translate('settings.theme.tooLarge'),
        }),
      ),
    ).toBeTruthy();
    expect(checked(presetRadio('paper'))).toBe(true);
  });
});

describe('resetting and exporting', () => {
  it('resets to the site default after the confirmation', async () => {
    server.on('PUT /prefs/theme', { body: null });
    setSiteTheme({ schema: 1, id: 'team', name: 'Team', base: 'soft' });
    setPersonalTheme(paper);
    await show();
    expect(checked(presetRadio('paper'))).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: translate('settings.appearance.reset') }));
    const dialog = screen.getByRole('dialog');
    expect(dialog.textContent).toContain(
      translate('settings.appearance.resetMessageSite', { name: 'Team' }),
    );
    const confirm = [...dialog.querySelectorAll('button')].find(
      (b) => b.textContent === translate('settings.appearance.reset'),
    )!;
    await act(async () => fireEvent.click(confirm));
    expect(server.last('PUT /prefs/theme')?.json()).toBeNull();
    expect(checked(presetRadio('soft'))).toBe(true);
    expect(screen.getByText(translate('settings.appearance.status.site'))).toBeTruthy();
  });

  it('refuses to export without a template name, naming the problem', async () => {
    await show();
    fireEvent.change(screen.getByLabelText(translate('settings.appearance.templateName')), {
      target: { value: '  ' },
    });
    fireEvent.click(screen.getByRole('button', { name: translate('settings.appearance.export') }));
    const problem =
      currentLanguage === 'zh'
        ? 'name 必须为 1–40 个字符（不含首尾空白）'
        : translate('settings.theme.invalidFields', { fields: 'name' });
    expect(
      screen.getByText(translate('settings.appearance.exportInvalid', { errors: problem })),
    ).toBeTruthy();
  });
});

describe('importing', () => {
  it.each<[string, string, string]>([
    ['a file over 16 KB', `{"pad":"${'x'.repeat(20000)}"}`, translate('settings.theme.tooLarge')],
    ['a syntax error', '{"schema": 1,', translate('settings.theme.notJson')],
  ])('%s is refused in the UI language', async (_name, text, message) => {
    await show();
    await importText(text);
    const zh = currentLanguage === 'zh';
    expect(
      screen.getByText(
        zh ? (text.length > 16384 ? '主题模板不能超过 16 KB' : '请求体不是合法的 JSON') : message,
      ),
    ).toBeTruthy();
  });

  it('lists a bad colour by its path and changes nothing', async () => {
    await show();
    await importText(JSON.stringify({ ...paper, colors: { light: { accent: 'red' } } }));
    expect(screen.getByText('colors.light.accent')).toBeTruthy();
    expect(checked(presetRadio('crisp'))).toBe(true);
  });
});
